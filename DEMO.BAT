@ECHO OFF
REM ZOLV demo: a small menu system that uses every action of ZOLV.
REM Run it with ZOLV.COM in the current directory or on the PATH: DEMO
REM Given arguments, it answers its own prompts with them, one argument
REM per prompt, typed by ZOLV SENDKEY: DEMO Ada\13 1 12\13 2 3 q
SET ASK=
IF NOT X%1==X SET ASK=ZOLV SENDKEY %1
ZOLV COLOR bright white on blue clear
ZOLV BOX 8 14 6 52 2
ZOLV LOCATE 10 18
ZOLV SAY "Welcome to the ZOLV demo."
ZOLV LOCATE 12 18
%ASK% ZOLV GETSTRING NAME "Your name:"
IF NOT X%1==X SHIFT

:MENU
SET ASK=
IF NOT X%1==X SET ASK=ZOLV SENDKEY %1
ZOLV COLOR bright white on blue clear
ZOLV BOX 3 15 15 50 2
ZOLV COLOR bright yellow on blue
ZOLV LOCATE 5 31
ZOLV SAY "Z O L V   demo menu"
ZOLV COLOR bright white on blue
ZOLV LOCATE 7 20
ZOLV SAY "Hello, " "%NAME%" "!"
ZOLV LOCATE 9 20
ZOLV SAY "1   Arithmetic with CALC"
ZOLV LOCATE 10 20
ZOLV SAY "2   Facts about this machine"
ZOLV LOCATE 11 20
ZOLV SAY "3   SENDKEY types into a program"
ZOLV LOCATE 12 20
ZOLV SAY "Q   Quit"
ZOLV LOCATE 15 20
%ASK% ZOLV GETKEY CHOICE "Your choice:"
IF NOT X%1==X SHIFT
IF X%CHOICE%==X1 GOTO SUMS
IF X%CHOICE%==X2 GOTO FACTS
IF X%CHOICE%==X3 GOTO DRIVE
IF X%CHOICE%==XQ GOTO END
GOTO MENU

:SUMS
SET ASK=
IF NOT X%1==X SET ASK=ZOLV SENDKEY %1
ZOLV COLOR black on cyan clear
ZOLV BOX 3 5 12 70 1
ZOLV LOCATE 5 9
%ASK% ZOLV GETSTRING NUMBER "A whole number:"
IF NOT X%1==X SHIFT
ZOLV CALC %NUMBER% * %NUMBER%
ZOLV LOCATE 7 9
ZOLV SAY "Its square is " %RESULT%
ZOLV CALC %NUMBER% m 7
ZOLV LOCATE 8 9
ZOLV SAY "Divided by 7 it leaves " %RESULT%
ZOLV CALC %NUMBER% - 100
ZOLV CALC %RESULT% a
ZOLV LOCATE 9 9
ZOLV SAY "Its distance from 100 is " %RESULT%
SET LAST=%RESULT%
GOTO PAUSE

:FACTS
ZOLV COLOR black on cyan clear
ZOLV BOX 3 5 12 70 3
ZOLV STATUS dow
ZOLV STATUS dom
ZOLV STATUS month
ZOLV STATUS year
ZOLV LOCATE 5 9
ZOLV SAY "Today is " %DOW% ", " %DOM% "." %MONTH% "." %YEAR%
ZOLV STATUS clear
ZOLV STATUS hour
ZOLV STATUS minute
ZOLV LOCATE 6 9
ZOLV SAY "The time is " %HOUR% ":" %MINUTE%
ZOLV STATUS disk
ZOLV STATUS dir
ZOLV LOCATE 7 9
ZOLV SAY "Current drive and directory: " %DISK% %DIR%
ZOLV STATUS diskspace
ZOLV STATUS filesize
ZOLV LOCATE 8 9
ZOLV SAY "Free on this drive: " %DISKSPACE% " bytes"
ZOLV LOCATE 9 9
ZOLV SAY "Files in this directory: " %FILESIZE% " bytes"
ZOLV STATUS emmstatus
ZOLV STATUS emmfree
ZOLV LOCATE 10 9
ZOLV SAY "Expanded memory: " %EMMSTATUS% " (T or F), " %EMMFREE% " bytes free"
ZOLV STATUS clear
GOTO PAUSE

:DRIVE
ZOLV COLOR black on cyan clear
ZOLV BOX 3 5 12 70 4
ZOLV LOCATE 5 9
ZOLV SAY "SENDKEY starts ZOLV GETSTRING and types its answer:"
ZOLV LOCATE 7 9
ZOLV SENDKEY "Typed by SENDKEY\13" ZOLV GETSTRING TYPED "Say something:"
ZOLV LOCATE 9 9
ZOLV SAY "The program received: " "%TYPED%"
GOTO PAUSE

:PAUSE
ZOLV LOCATE 13 9
ZOLV HOLD 3 "Back to the menu in 3 seconds (or press your next choice)."
GOTO MENU

:END
ZOLV COLOR bright white on green clear
ZOLV BOX 7 16 8 48 2
ZOLV COLOR bright yellow on green
ZOLV LOCATE 9 22
ZOLV SAY "Goodbye, " "%NAME%" "!"
ZOLV COLOR bright white on green
ZOLV LOCATE 11 22
ZOLV SAY "Your last CALC result was " %LAST% "."
ZOLV LOCATE 13 22
ZOLV SAY "Thanks for trying ZOLV."
ZOLV HOLD 1
ZOLV COLOR normal
ZOLV LOCATE 20 1
SET ASK=
SET NAME=
SET CHOICE=
SET NUMBER=
SET TYPED=
SET RESULT=
SET LAST=
