# A whole download through the Windows program's own windows: the installer
# fills the General tab for the simulator's sample location (12 of
# Client/Store, ISAM, everything), unticks Use SSL, presses Download, and
# closes the window once the download is done. Developer mode: no access code.
wait P1$FTPINSTALLER
press ?BSTOREOWNER:RADIO1
type ?USERNAME "Ann Till"
type ?USERLOCATION "Main Street"
type ?FTP:LOCALFTP Client/Store
type ?LOCATIONID 12
press ?POSRDBMS:RADIO1
press ?CMDFULL
press ?TAB3
press ?BUSESSL
answer No "Do you want to retry the internet operation?"
press ?OKBUTTON
wait P1$FTPINSTALLER
press ?CANCELBUTTON
