/*
 * MultiWnd: a window whose buttons open new windows in front of the
 * others or behind them.
 */
#include "Orbel.ch"

STATIC nWindows := 1

FUNCTION MultiWnd()

   LOCAL oWnd := TWindow():New( 2, 14, 10, 62,,, "Multiple Windows",;
                                "MultiWnds" )

   TButton():New( 4,  5, " Open &Back ",,  {|| CreateWnd( .F. ) },;
                  "Open a new window on back" )
   TButton():New( 4, 25, " Open &Front ",, {|| CreateWnd( .T. ) },;
                  "Open a new window on top" )

   oWnd:Message( { 2, oWnd, WND_OPEN, { NIL, .F., .F., .T. } } )
   LESSONWND( oWnd )

   @ 1, 2 SAY "Number of opened windows depends only of"
   @ 2, 2 SAY "of the amount of free memory you have."

RETURN NIL

STATIC FUNCTION CreateWnd( lFront )

   LOCAL nCol := Min( 8 * nWindows, 72 ) - 8
   LOCAL oNew := TWindow():New( 0, nCol, 6, nCol + 15,,, "New window",;
                                PadC( LTrim( Str( nWindows ) ), 7 ),;
                                ,,, .T., .T., .T., .T., .F. )
   LOCAL nOld

   // lBehind: a window opened behind leaves the focus where it was.
   oNew:Message( { 2, oNew, WND_OPEN, { NIL, .F., !lFront, .T. } } )
   LESSONWND( oNew )

   nOld := VWSETOUT( oNew:nHandle )
   @ 1, 1 SAY "I'm window "
   @ 2, 1 SAY "number " + LTrim( Str( nWindows ) )
   VWSETOUT( nOld )

   nWindows++

RETURN NIL
