# fish completion for oskel-wizard
complete -c oskel-wizard -s h -l help -d "Print the options, examples and exit codes"
complete -c oskel-wizard -l help-all -d "Print the options with the Qt toolkit's options"
complete -c oskel-wizard -s v -l version -d "Print the version"
complete -c oskel-wizard -l answers -r -F -d "Write the configuration file for an answers file"
complete -c oskel-wizard -l fleet -r -F -d "Write one configuration file per spreadsheet row"
complete -c oskel-wizard -l check -r -F -d "List what the wizard could not have written"
complete -c oskel-wizard -l output -r -F -d "The file (--answers) or folder (--fleet) to write"
complete -c oskel-wizard -l name-column -x -d "The column that names each charger's folder"
