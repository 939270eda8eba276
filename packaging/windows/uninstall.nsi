; SPDX-License-Identifier: GPL-3.0-or-later
; Uninstall.exe, which Add/Remove Programs and deployment scripts run: it runs Tavelo's NSIS
; uninstaller (Uninstall-files.exe) in place and waits for it, then removes what that one cannot,
; being the running program: itself and the folder. An NSIS uninstaller started as it is copies
; itself into the temporary folder, starts the copy and returns at once, while the files are still
; there; this returns only once they are gone, with the uninstaller's exit code (0 done, 1
; cancelled in its pages, 2 stopped). Built by NSIS.template.in with !makensis:
;   makensis -DOUTFILE=... -DVERSION=1.0.0 -DFILE_VERSION=1.0.0.0 -DICON=... -DSIGN=... -DPFX=...
;            -DCOPYRIGHT=... -DVENDOR=... uninstall.nsi
Target amd64-unicode

Name "Tavelo"
OutFile "${OUTFILE}"
!finalize 'bash "${SIGN}" "${PFX}" "%1"' = 0
RequestExecutionLevel admin
; Its own window would stand in front of the uninstaller's pages; it has nothing to show.
SilentInstall silent
Icon "${ICON}"

VIProductVersion "${FILE_VERSION}"
VIFileVersion "${FILE_VERSION}"
VIAddVersionKey /LANG=1036 "ProductName" "Tavelo"
VIAddVersionKey /LANG=1036 "CompanyName" "${VENDOR}"
VIAddVersionKey /LANG=1036 "FileDescription" "Désinstallation de Tavelo ${VERSION}"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "${COPYRIGHT}"

Section
    ; A silent uninstall stays silent; otherwise the uninstaller shows its pages.
    StrCpy $R0 ""
    IfSilent 0 +2
    StrCpy $R0 "/S "
    ClearErrors
    ExecWait '"$EXEDIR\Uninstall-files.exe" $R0_?=$EXEDIR' $0
    IfErrors 0 ran
        SetErrorLevel 2
        Quit
    ran:
    StrCmp $0 0 0 done
    Delete "$EXEDIR\Uninstall-files.exe"
    ; Windows lets no one delete a running program, but lets it be moved on its volume: out of
    ; the folder, into the temporary one, deleted there at the next start of Windows.
    GetTempFileName $1
    Delete $1
    ClearErrors
    Rename "$EXEPATH" $1
    IfErrors 0 moved
        Delete /REBOOTOK "$EXEPATH"
        RMDir /REBOOTOK "$EXEDIR"
        Goto done
    moved:
    Delete /REBOOTOK $1
    RMDir "$EXEDIR"
    done:
    SetErrorLevel $0
SectionEnd
