/*
 * WndFilter: a window filter that asks before the window closes.
 */
#include "Orbel.ch"

FUNCTION WndFilter()

   LOCAL oWnd := TWindow():New( 2, 24, 7, 56,,,;
                                "Filtering window messages",,;
                                ,,, .T., .T., .T., .T., .F. )

   oWnd:AddFilter( {|aEvent| MyFilter( aEvent ) } )
   oWnd:Message( { 2, oWnd, WND_OPEN, { NIL, .F., .F., .T. } } )
   LESSONWND( oWnd )

   @ 1, 2 SAY "To test the filter, try"
   @ 2, 2 SAY "to close the window."

RETURN NIL

// .T.: the event is consumed and the window stays open.
STATIC FUNCTION MyFilter( aEvent )

   IF aEvent[ 3 ] == WND_CLOSE
      RETURN OBALERT( "Are you sure you want;to close the window ?",;
                      { "&Yes", "&No" } ) != 1
   ENDIF

RETURN .F.
