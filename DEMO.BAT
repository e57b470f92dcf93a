@ECHO OFF
REM A short tour of ZOLV. Run it from the directory that holds ZOLV.COM.
CLS
ZOLV LOCATE 2 5
ZOLV SAY "ZOLV demo" \\13\\10
ZOLV LOCATE 4 5
ZOLV CALC 7 * 6
ZOLV SAY "7 * 6 = " %RESULT% \\13\\10
ZOLV CALC %RESULT% / 5
ZOLV LOCATE 5 5
ZOLV SAY "42 / 5 = " %RESULT% \\13\\10
ZOLV CALC -17 a
ZOLV LOCATE 6 5
ZOLV SAY "absolute value of -17 = " %RESULT% \\13\\10
ZOLV LOCATE 8 5
ZOLV SAY "Done." \\13\\10
