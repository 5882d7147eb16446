/*
 * Custom: load another screen font, and open a window in random colours.
 */
#include "Orbel.ch"

STATIC oClrWnd

FUNCTION Custom()

   LOCAL aFonts := AReadDir( "", "*.FNT" ), nFont := 1
   LOCAL cTitle := iif( LESP(), "Personalizando", "Customizing" ) + " ORB"
   LOCAL oWnd := TWindow():New( 1, 1, 11, 43,,, cTitle )

   TComboBox():New( 1, 1, GetNew( ,, {|x| iif( x == NIL, nFont,;
                    nFont := x ) }, "nFont" ), aFonts, "&Fonts  ",, 6, 16,;
                    ,, "Select new font to display" )
   TButton():New( 1, 24, " &Load Font ",,;
                  {|| APP():SetFont( AllTrim( aFonts[ nFont ] ) ) },;
                  "Load selected font" )
   TButton():New( 6, 6, "  Open color &window  ",, {|| ClrWnd() },;
                  "Open new window with different colors" )

   oWnd:Message( { 2, oWnd, WND_OPEN, { NIL, .F., .F., .T. } } )
   LESSONWND( oWnd )

RETURN NIL

// At most one colour window: the old one goes at once, unasked.
STATIC FUNCTION ClrWnd()

   IF oClrWnd != NIL
      oClrWnd:Kill()
   ENDIF
   oClrWnd := TWindow():New( 1, 46, 15, 78,,, "Color Test Window",,;
                             RndClr( 9 ),,, .F., .T., .T., .T., .F. )
   oClrWnd:Message( { 2, oClrWnd, WND_OPEN, { NIL, .F., .F., .T. } } )
   LESSONWND( oClrWnd )

RETURN NIL

// n random colour pairs, separated by commas.
STATIC FUNCTION RndClr( n )

   LOCAL aClr := { "N", "B", "G", "BG", "R", "RB", "GR", "W" }
   LOCAL cClr := "", i

   FOR i := 1 TO n
      cClr += iif( i > 1, ",", "" ) + aClr[ Random( 8 ) + 1 ] + "+/" +;
              aClr[ Random( 8 ) + 1 ]
   NEXT

RETURN cClr
