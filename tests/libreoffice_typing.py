"""Types into a workbook in LibreOffice as a user does, and saves it.

Usage: libreoffice_typing.py PROFILE WORKBOOK SAVED... -- TYPING...

Starts LibreOffice headless with its own profile (PROFILE, a folder), opens
WORKBOOK and types each TYPING, "ROW|COLUMN|TEXT", into the first sheet:
ROW is the row whose first cell holds ROW (or "+" for the first empty row
below the sheet), COLUMN the column whose header is COLUMN, or which gets
that header, typed too, in the first empty column. Each text goes through
the cell's input line (the dispatcher's EnterString, what pressing Enter
after typing does), so the cell's number format judges what it becomes, as
for a user at the keyboard. Then saves the workbook as each SAVED, in the
format of its extension (.xlsx or .ods), and stops LibreOffice.
"""
import os
import subprocess
import sys
import time

import uno
from com.sun.star.beans import PropertyValue

FILTERS = {'.xlsx': 'Calc Office Open XML', '.ods': 'calc8'}


def prop(name, value):
    return PropertyValue(Name=name, Value=value)


def url(path):
    return uno.systemPathToFileUrl(os.path.abspath(path))


def connect(pipe, office):
    resolver = uno.getComponentContext().ServiceManager.createInstanceWithContext(
        'com.sun.star.bridge.UnoUrlResolver', uno.getComponentContext())
    deadline = time.monotonic() + 120
    while True:
        try:
            return resolver.resolve(f'uno:pipe,name={pipe};urp;StarOffice.ComponentContext')
        except Exception:
            if office.poll() is not None or time.monotonic() > deadline:
                raise SystemExit(f'LibreOffice did not start (exit code {office.poll()})')
            time.sleep(0.5)


def main():
    args = sys.argv[1:]
    split = args.index('--')
    profile, workbook, saved, typings = args[0], args[1], args[2:split], args[split + 1:]
    pipe = f'oskel-typing-{os.getpid()}'
    office = subprocess.Popen(['soffice', f'-env:UserInstallation={url(profile)}', '--headless', '--invisible',
                               '--norestore', '--nologo', '--nodefault',
                               f'--accept=pipe,name={pipe};urp;StarOffice.ComponentContext'],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    desktop = None
    try:
        context = connect(pipe, office)
        manager = context.ServiceManager
        desktop = manager.createInstanceWithContext('com.sun.star.frame.Desktop', context)
        document = desktop.loadComponentFromURL(url(workbook), '_blank', 0, (prop('Hidden', True),))
        if document is None:
            raise SystemExit(f'LibreOffice could not open {workbook}')
        sheet = document.Sheets.getByIndex(0)
        frame = document.CurrentController.Frame
        # No toolbars: LibreOffice without its user interface (the "nogui"
        # build) lacks the layouts of some of their controls, and aborts
        # when it builds them while idle.
        layout = frame.LayoutManager
        layout.AutomaticToolbars = False
        layout.setVisible(False)
        layout.lock()
        for element in layout.getElements():
            layout.destroyElement(element.ResourceURL)
        dispatcher = manager.createInstanceWithContext('com.sun.star.frame.DispatchHelper', context)

        # The rows down to the first without a name, the columns up to the
        # first without a header (a formatted sheet is "used" to its end).
        def used():
            rows = next(r for r in range(1 << 20) if not sheet.getCellByPosition(0, r).String)
            columns = next(c for c in range(1 << 14) if not sheet.getCellByPosition(c, 0).String)
            return rows, columns

        def type_into(row, column, text):
            cell = sheet.getCellByPosition(column, row).AbsoluteName.split('.')[-1].replace('$', '')
            dispatcher.executeDispatch(frame, '.uno:GoToCell', '', 0, (prop('ToPoint', cell),))
            dispatcher.executeDispatch(frame, '.uno:EnterString', '', 0, (prop('StringName', text),))

        for typing in typings:
            row_name, column_name, text = typing.split('|')
            rows, columns = used()
            headers = [sheet.getCellByPosition(c, 0).String for c in range(columns)]
            if column_name in headers:
                column = headers.index(column_name)
            else:
                column = columns
                type_into(0, column, column_name)
            names = [sheet.getCellByPosition(0, r).String for r in range(rows)]
            if row_name == '+':
                row = rows
            elif row_name in names:
                row = names.index(row_name)
            else:
                raise SystemExit(f'no row {row_name!r} in {workbook}')
            type_into(row, column, text)
        for path in saved:
            document.storeToURL(url(path), (prop('FilterName', FILTERS[os.path.splitext(path)[1]]),))
    finally:
        if desktop is not None:
            try:
                desktop.terminate()
            except Exception:
                pass  # the bridge goes down with LibreOffice
        try:
            office.wait(timeout=60)
        except subprocess.TimeoutExpired:
            office.kill()
            office.wait()


if __name__ == '__main__':
    main()
