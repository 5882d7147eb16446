/*
 * FirstWnd: a window with a greeting and a button that closes it.
 */
#include "Orbel.ch"

FUNCTION FirstWnd()

   LOCAL oWnd

   // Rectangle, no maximum size, title and icon title; the flags left out
   // take their defaults: resizable, maximisable, minimisable, floating,
   // with a help line.
   oWnd := TWindow():New( 1, 24, 9, 56,,, "First Window", "1st Window" )

   // Created right after the window, the button joins it.
   TButton():New( 4, 10, "   &Ok   ",,;
                  {|| APP():oServer:Message( { 2, oWnd, WND_CLOSE } ) },;
                  "Press button to close window" )

   // No state, not modal, not behind, killed when closed.
   oWnd:Message( { 2, oWnd, WND_OPEN, { NIL, .F., .F., .T. } } )
   LESSONWND( oWnd )

   @ 1, 10 SAY "Hello world" COLOR "GR+/B"

RETURN NIL
