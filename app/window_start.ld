/* Where the window's part puts its code (linked with -T, beside GNU ld's own
   script): first the functions the wizard window runs from the part's entry
   to its first painted frame and out again, side by side, wherever in the
   layers they live; then the rest in the order the libraries come; and last
   the cold code the compiler split off (error paths), which no start runs.

   The kernel maps the 64 KiB around each page of code a program first runs.
   Left among the code of the depot window, the sheets and the command line,
   these few functions would have the window map pages it never runs.

   Each line is a pattern over the sections -ffunction-sections gives, ".text."
   and the function's mangled name. The window_start_order test checks, from
   the link's map, that every line places at least one function: a function
   renamed must be renamed here too. */

SECTIONS
{
    .text.window_start :
    {
        /* app/: the part's entry, the form with its System page, the desktop entry */
        *(.text.oskel_wizard_part)
        *(.text.startup .text.startup.*)
        *(.text._Z*Resources_wizard_icons*)
        *(.text._ZN12_GLOBAL__N_111initializerD[12]Ev)
        *(.text._ZN6TForm1C[12]E*)
        *(.text._ZN6TForm1*FillChoiceLists*)
        *(.text._ZN6TForm1*FindFieldControls*)
        *(.text._Z*TForm1*WireEvents*)
        *(.text._ZN6TForm1*PrepareAccessibility*)
        *(.text._ZN9Ui_TForm1*)
        *(.text._ZN6TForm1D[012]Ev)
        *(.text._Z*presentToDesktop*)
        *(.text._Z*AfterFirstPaint*)

        /* platform/: the window system, the controls' behaviour, captions, accessibility */
        *(.text._Z*openWindowSystem*)
        *(.text._Z*openApplication*)
        *(.text._Z*holdWhileOpening*)
        *(.text._Z*HeldMessage*)
        *(.text._Z*cacheFusionFrameImage*)
        *(.text._Z*fittingScale*)
        *(.text._Z*designedFamily*)
        *(.text._Z*installAccessibility*)
        *(.text._Z*controlInterface*)
        *(.text._ZN8platform*AccessibleD[012]Ev)
        *(.text._Z*prepareControls*)
        *(.text._Z*ControlsInDesignedFace*)
        *(.text._Z*usePixelSize*)
        *(.text._Z*keepCaptionsOnWholePixels*)
        *(.text._Z*WholePixelCaptions*)
        *(.text._Z*bindClick*)
        *(.text._Z*bindChange*)
        *(.text._Z*behaviourOf*)
        *(.text._Z*ComboBehaviour*)
        *(.text._Z*EditBehaviour*)
        *(.text._Z*EditableList*)
        *(.text._Z*KeyPressFilter*)
        *(.text._Z*EnterPressesButton*)
        *(.text._Z*CtrlKeys*)
        *(.text._Z*PageLock*)
        *(.text._Z*lockPages*)
        *(.text._Z*keepKeysToTheirMeaning*)
        *(.text._Z*SingleLineValidator*)

        /* core/: the choice lists and the limits of the System page's fields */
        *(.text._Z*guardedMost*)
        *(.text._Z*optionTexts*)
        *(.text._ZN13WizardChoicesD[12]Ev)

        /* Qt's inline code that every layer uses, emitted once */
        *(.text._ZN7QStringD[12]Ev)
        *(.text._ZN5QListI7QStringE7reserveEx)
        *(.text._ZN8QPointerI*ED[12]Ev)

        /* cli/, sheets/ and storage/: the file to open checked, the folder the
           program started in, the descriptor that holds it */
        *(.text._Z*judgeWindowFile*)
        *(.text._Z*fileToOpen*)
        *(.text._Z*namesSheet*)
        *(.text._Z*sheetFormatOf*)
        *(.text._Z*captureStartupDirectory*)
        *(.text._ZN5files10Descriptor5resetEv)
    }
}
INSERT BEFORE .text;

SECTIONS
{
    .text.unlikely : { *(.text.unlikely .text.*_unlikely .text.unlikely.*) }
}
INSERT AFTER .text;
