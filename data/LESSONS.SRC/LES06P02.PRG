/*
 * CtrlFilter: an edit field whose filter lets only the box-drawing
 * characters through.
 */
#include "Orbel.ch"

FUNCTION CtrlFilter()

   LOCAL cBoxType := Space( 8 )
   LOCAL oWnd := TWindow():New( 1, 22, 8, 59,,,;
                                "Filtering controls messages",,;
                                ,,, .T., .T., .T., .T., .F.,,,;
                                {|oWnd| WriteMsg( oWnd ) } )

   TGet():New( 4, 2, GetNew( ,, {|x| iif( x == NIL, cBoxType,;
                                          cBoxType := x ) }, "cBoxType" ),;
               "Box Type ",,,,,,,,, {|aEvent| MyFilter( aEvent ) } )

   oWnd:Message( { 2, oWnd, WND_OPEN, { NIL, .F., .F., .T. } } )
   LESSONWND( oWnd )

RETURN NIL

// Printable keys other than the box characters 179-218 are swallowed.
STATIC FUNCTION MyFilter( aEvent )

   LOCAL nKey

   IF aEvent[ 1 ] == 3
      nKey := aEvent[ 4 ]
      IF nKey >= 32 .AND. nKey <= 255
         RETURN !( nKey >= 179 .AND. nKey <= 218 )
      ENDIF
   ENDIF

RETURN .F.

STATIC FUNCTION WriteMsg( oWnd )

   @ 1, 2 SAY "This get field only accept box"
   @ 2, 2 SAY "characters. ( ASCII  179-218 )"

RETURN NIL
