; Tavrel's setup program for 64-bit Windows, written by makensis (scripts/windows-setup).
;
; Per user by default, with no administrator rights: into %LOCALAPPDATA%\Programs\Tavrel,
; with the Start menu entries, the project file type and the "Installed apps" entry under
; HKEY_CURRENT_USER. For all users (Program Files, HKEY_LOCAL_MACHINE) when the setup runs
; with administrator rights and the user chooses it, or with /ALLUSERS.
;
; Silent: setup.exe /S [/ALLUSERS] [/DESKTOP] [/PATH] [/D=folder]   (/D last, unquoted)
;
; The uninstaller deletes the files this setup wrote, by name, and the folders they leave
; empty: a folder the user chose may hold their own files, and fitted files written into it
; stay. A newer version runs the earlier version's own uninstaller first, so files that the
; newer version no longer has do not stay behind.
;
; makensis defines: VERSION (x.y.z), ICON, OUTFILE, FILES and UNFILES (the staged files'
; install and uninstall lists), SIGN (a command that signs "%1") when a certificate is
; given, and COMPRESSOR (lzma unless given).

Unicode true
Target amd64-unicode
; LZMA makes the smallest setup; the tests build theirs with zlib, several times faster.
!ifndef COMPRESSOR
!define COMPRESSOR lzma
!endif
SetCompressor /SOLID ${COMPRESSOR}
RequestExecutionLevel user
ManifestDPIAware true

!include MUI2.nsh
!include LogicLib.nsh
!include FileFunc.nsh
!include nsDialogs.nsh
!include WinMessages.nsh
!include StrFunc.nsh
!include x64.nsh

${StrStr}
${UnStrRep}

!define PRODUCT "Tavrel"
!define PUBLISHER "Tavrel developers"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrel"
!define PROGID "Tavrel.Project"
!define USER_ENVIRONMENT "Environment"
!define MACHINE_ENVIRONMENT "SYSTEM\CurrentControlSet\Control\Session Manager\Environment"
; SHChangeNotify's "file associations changed": Explorer reads the new type at once.
!define SHCNE_ASSOCCHANGED 0x08000000
; ERROR_ELEVATION_REQUIRED: /ALLUSERS without administrator rights.
!define ELEVATION_REQUIRED 740

Name "${PRODUCT}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 The Tavrel developers"

!ifdef SIGN
!finalize '${SIGN} "%1"' = 0
!uninstfinalize '${SIGN} "%1"' = 0
!endif

Var AllUsers
Var GivenFolder
Var EnvironmentKey
Var DesktopAsked
Var PathAsked
Var ScopeForMe
Var ScopeForAll

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_COMPONENTSPAGE_NODESC
Page custom ScopePageShow ScopePageLeave
!insertmacro MUI_PAGE_COMPONENTS
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Tavrel (the window, the workbench, tavrel-fit and the manual)" SecMain
  SectionIn RO
  Call RemoveEarlierVersion

  !include "${FILES}"
  SetOutPath "$INSTDIR"
  File "/oname=tavrel.ico" "${ICON}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The window writes its fitted files into the folder it was started from, so its
  ; shortcuts start in the Documents folder (for all users, the public one), where the
  ; user finds them, never in the program's own folder.
  SetOutPath "$DOCUMENTS"
  CreateDirectory "$SMPROGRAMS\Tavrel"
  CreateShortcut "$SMPROGRAMS\Tavrel\Tavrel.lnk" "$INSTDIR\tavrel.exe" "" \
    "$INSTDIR\tavrel.ico" 0 SW_SHOWNORMAL "" "The tortuosity factor of one measured profile"
  CreateShortcut "$SMPROGRAMS\Tavrel\Tavrel Workbench.lnk" "$INSTDIR\tavrel-workbench.exe" "" \
    "$INSTDIR\tavrel.ico" 0 SW_SHOWNORMAL "" "Series of specimens, reports and projects"
  CreateShortcut "$SMPROGRAMS\Tavrel\Tavrel Manual.lnk" "$INSTDIR\manual.pdf"

  ; Project files open in the workbench: a type of its own, and .tavrel pointing to it.
  WriteRegStr SHCTX "Software\Classes\${PROGID}" "" "Tavrel project"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\DefaultIcon" "" "$INSTDIR\tavrel.ico,0"
  WriteRegStr SHCTX "Software\Classes\${PROGID}\shell\open\command" "" \
    '"$INSTDIR\tavrel-workbench.exe" "%1"'
  WriteRegStr SHCTX "Software\Classes\.tavrel" "" "${PROGID}"
  WriteRegStr SHCTX "Software\Classes\.tavrel\OpenWithProgids" "${PROGID}" ""
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavrel.ico"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section /o "Desktop shortcuts" SecDesktop
  SetOutPath "$DOCUMENTS"
  CreateShortcut "$DESKTOP\Tavrel.lnk" "$INSTDIR\tavrel.exe" "" "$INSTDIR\tavrel.ico" 0
  CreateShortcut "$DESKTOP\Tavrel Workbench.lnk" "$INSTDIR\tavrel-workbench.exe" "" \
    "$INSTDIR\tavrel.ico" 0
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "TavrelDesktopShortcuts" 1
SectionEnd

Section /o "tavrel-fit on the PATH (for the command line)" SecPath
  Call AddToPath
SectionEnd

; --- Where to install ---------------------------------------------------------------

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Tavrel needs 64-bit Windows 10 or 11." /SD IDOK
    Abort
  ${EndIf}
  SetRegView 64
  ; /D= sets the folder before this function runs; otherwise it is chosen below.
  StrCpy $GivenFolder $INSTDIR
  StrCpy $AllUsers 0
  ${GetParameters} $R0
  ClearErrors
  ${GetOptions} $R0 "/ALLUSERS" $R1
  ${IfNot} ${Errors}
    Call IsAdministrator
    Pop $R1
    ${If} $R1 != 1
      MessageBox MB_ICONSTOP "Installing for all users needs administrator rights: start the setup with $\"Run as administrator$\"." /SD IDOK
      SetErrorLevel ${ELEVATION_REQUIRED}
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
  ${EndIf}
  StrCpy $DesktopAsked 0
  ClearErrors
  ${GetOptions} $R0 "/DESKTOP" $R1
  ${IfNot} ${Errors}
    StrCpy $DesktopAsked 1
  ${EndIf}
  StrCpy $PathAsked 0
  ClearErrors
  ${GetOptions} $R0 "/PATH" $R1
  ${IfNot} ${Errors}
    StrCpy $PathAsked 1
  ${EndIf}
  Call ApplyScope
FunctionEnd

; Pushes 1 when the setup runs with administrator rights (elevated), else 0.
Function IsAdministrator
  UserInfo::GetAccountType
  Pop $0
  ${If} $0 == "Admin"
    Push 1
  ${Else}
    Push 0
  ${EndIf}
FunctionEnd

; Sets the shell folders and registry root for the chosen scope, and the folder: the one
; given by /D, else where this scope's earlier version is, else the scope's default. An
; earlier version's choices of desktop shortcuts and PATH are offered again, with those asked
; for by /DESKTOP and /PATH; a choice the other scope's version made is not.
Function ApplyScope
  ${If} $AllUsers == 1
    SetShellVarContext all
    StrCpy $EnvironmentKey "${MACHINE_ENVIRONMENT}"
    StrCpy $1 "$PROGRAMFILES64\Tavrel"
  ${Else}
    SetShellVarContext current
    StrCpy $EnvironmentKey "${USER_ENVIRONMENT}"
    StrCpy $1 "$LOCALAPPDATA\Programs\Tavrel"
  ${EndIf}
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $GivenFolder != ""
    StrCpy $INSTDIR $GivenFolder
  ${ElseIf} $0 != ""
    StrCpy $INSTDIR $0
  ${Else}
    StrCpy $INSTDIR $1
  ${EndIf}
  ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "TavrelDesktopShortcuts"
  ${If} $0 == 1
  ${OrIf} $DesktopAsked == 1
    SectionSetFlags ${SecDesktop} ${SF_SELECTED}
  ${Else}
    SectionSetFlags ${SecDesktop} 0
  ${EndIf}
  ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "TavrelOnPath"
  ${If} $0 == 1
  ${OrIf} $PathAsked == 1
    SectionSetFlags ${SecPath} ${SF_SELECTED}
  ${Else}
    SectionSetFlags ${SecPath} 0
  ${EndIf}
FunctionEnd

; Offered only when the setup runs with administrator rights: anyone else installs for
; themselves.
Function ScopePageShow
  Call IsAdministrator
  Pop $0
  ${If} $0 != 1
    Abort
  ${EndIf}
  !insertmacro MUI_HEADER_TEXT "Who uses Tavrel" "Install for yourself or for everyone on this computer."
  nsDialogs::Create 1018
  Pop $0
  ${NSD_CreateRadioButton} 0 0 100% 12u "Only for me, into my own folder (no administrator rights needed)"
  Pop $ScopeForMe
  ${NSD_CreateRadioButton} 0 18u 100% 12u "For anyone who uses this computer (Program Files)"
  Pop $ScopeForAll
  ${If} $AllUsers == 1
    ${NSD_Check} $ScopeForAll
  ${Else}
    ${NSD_Check} $ScopeForMe
  ${EndIf}
  nsDialogs::Show
FunctionEnd

Function ScopePageLeave
  ${NSD_GetState} $ScopeForAll $0
  ${If} $0 == ${BST_CHECKED}
    StrCpy $AllUsers 1
  ${Else}
    StrCpy $AllUsers 0
  ${EndIf}
  Call ApplyScope
FunctionEnd

; Runs the uninstaller of the version installed in this scope, where it is, and waits for
; it (_? keeps it in place instead of a copy that returns at once).
Function RemoveEarlierVersion
  ReadRegStr $0 SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 != ""
  ${AndIf} ${FileExists} "$0\uninstall.exe"
    DetailPrint "Removing the earlier version in $0"
    ExecWait '"$0\uninstall.exe" /S _?=$0' $1
    ${If} $1 != 0
      DetailPrint "The earlier version's uninstaller ended with $1"
    ${EndIf}
    Delete "$0\uninstall.exe"
    RMDir "$0"
  ${EndIf}
FunctionEnd

; --- The PATH -----------------------------------------------------------------------
; NSIS strings hold at most 1024 characters: a PATH that long is left alone, with a
; message, rather than cut short when written back.

; Reads the PATH of the scope into $R9; $R8 is 1 when it could not be read whole.
!macro READ_PATH un
Function ${un}ReadPath
  StrCpy $R8 0
  ClearErrors
  ReadRegStr $R9 SHCTX $EnvironmentKey "Path"
  ${If} ${Errors}
    ; Missing, or too long for a string here: only a missing value may be written anew.
    StrCpy $R9 ""
    StrCpy $0 0
    ${Do}
      EnumRegValue $1 SHCTX $EnvironmentKey $0
      ${IfThen} $1 == "" ${|} ${ExitDo} ${|}
      ${If} $1 == "Path"
        StrCpy $R8 1
        ${ExitDo}
      ${EndIf}
      IntOp $0 $0 + 1
    ${Loop}
  ${EndIf}
  StrLen $0 $R9
  ${If} $0 >= 1023
    StrCpy $R8 1
  ${EndIf}
FunctionEnd
!macroend
!insertmacro READ_PATH ""
!insertmacro READ_PATH "un."

!macro WRITE_PATH un
Function ${un}WritePath
  WriteRegExpandStr SHCTX $EnvironmentKey "Path" $R9
  SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:Environment" /TIMEOUT=5000
FunctionEnd
!macroend
!insertmacro WRITE_PATH ""
!insertmacro WRITE_PATH "un."

Function AddToPath
  Call ReadPath
  ${StrStr} $0 ";$R9;" ";$INSTDIR;"
  ${If} $R8 != 1
  ${AndIf} $0 != ""
    Return
  ${EndIf}
  StrLen $0 $R9
  StrLen $1 $INSTDIR
  IntOp $0 $0 + $1
  ${If} $R8 == 1
  ${OrIf} $0 >= 1022
    DetailPrint "The PATH is too long to change here; add $INSTDIR to it by hand."
    MessageBox MB_ICONINFORMATION "Your PATH is too long for the setup to change safely. Add $INSTDIR to it by hand to use tavrel-fit from any folder." /SD IDOK
    Return
  ${EndIf}
  StrCpy $1 $R9 1 -1
  ${If} $R9 == ""
  ${OrIf} $1 == ";"
    StrCpy $R9 "$R9$INSTDIR"
  ${Else}
    StrCpy $R9 "$R9;$INSTDIR"
  ${EndIf}
  Call WritePath
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "TavrelOnPath" 1
FunctionEnd

; Removes the entry this setup added, wherever it now stands, and only that entry.
Function un.RemoveFromPath
  Call un.ReadPath
  ${If} $R8 == 1
    DetailPrint "The PATH is too long to change here; remove $INSTDIR from it by hand."
    Return
  ${EndIf}
  ${UnStrRep} $0 ";$R9;" ";$INSTDIR;" ";"
  ; Remove the separators the wrapping added.
  StrCpy $0 $0 "" 1
  StrCpy $0 $0 -1
  ${If} $0 != $R9
    StrCpy $R9 $0
    Call un.WritePath
  ${EndIf}
FunctionEnd

; --- The uninstaller ----------------------------------------------------------------

Function un.onInit
  SetRegView 64
  ; Installed for all users when the machine's entry names this folder.
  ReadRegStr $0 HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $0 == $INSTDIR
    UserInfo::GetAccountType
    Pop $1
    ${If} $1 != "Admin"
      MessageBox MB_ICONSTOP "Tavrel was installed for all users: removing it needs administrator rights." /SD IDOK
      SetErrorLevel ${ELEVATION_REQUIRED}
      Quit
    ${EndIf}
    StrCpy $AllUsers 1
    SetShellVarContext all
    StrCpy $EnvironmentKey "${MACHINE_ENVIRONMENT}"
  ${Else}
    StrCpy $AllUsers 0
    SetShellVarContext current
    StrCpy $EnvironmentKey "${USER_ENVIRONMENT}"
  ${EndIf}
FunctionEnd

Section Uninstall
  ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "TavrelOnPath"
  ${If} $0 == 1
    Call un.RemoveFromPath
  ${EndIf}
  ReadRegDWORD $0 SHCTX "${UNINSTALL_KEY}" "TavrelDesktopShortcuts"
  ${If} $0 == 1
    Delete "$DESKTOP\Tavrel.lnk"
    Delete "$DESKTOP\Tavrel Workbench.lnk"
  ${EndIf}
  Delete "$SMPROGRAMS\Tavrel\Tavrel.lnk"
  Delete "$SMPROGRAMS\Tavrel\Tavrel Workbench.lnk"
  Delete "$SMPROGRAMS\Tavrel\Tavrel Manual.lnk"
  RMDir "$SMPROGRAMS\Tavrel"

  ; The project type, and .tavrel only while it still points to it: another program may
  ; have taken the extension since.
  DeleteRegKey SHCTX "Software\Classes\${PROGID}"
  DeleteRegValue SHCTX "Software\Classes\.tavrel\OpenWithProgids" "${PROGID}"
  ReadRegStr $0 SHCTX "Software\Classes\.tavrel" ""
  ${If} $0 == "${PROGID}"
    DeleteRegValue SHCTX "Software\Classes\.tavrel" ""
  ${EndIf}
  DeleteRegKey /ifempty SHCTX "Software\Classes\.tavrel\OpenWithProgids"
  DeleteRegKey /ifempty SHCTX "Software\Classes\.tavrel"
  System::Call 'shell32::SHChangeNotify(i ${SHCNE_ASSOCCHANGED}, i 0, p 0, p 0)'

  !include "${UNFILES}"
  Delete "$INSTDIR\tavrel.ico"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
