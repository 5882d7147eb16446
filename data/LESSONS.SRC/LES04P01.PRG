/*
 * Menu: a menu bar with cascading pull-downs, short cuts, tick marks
 * and items that are enabled only when they make sense.
 */
#include "Orbel.ch"

STATIC nCursor := 0, nPaper := 1, oReader

FUNCTION Menu( oReaderWnd )

   LOCAL oWnd

   oReader := oReaderWnd
   oWnd := TWindow():New( 1, 18, 13, 65,,, "Menu Demo",,;
                          ,,, .T., .T., .T., .T., .T.,, {|| CloseWnd() } )
   LoadMenu( oWnd )
   oWnd:Message( { 2, oWnd, WND_OPEN, { NIL, .F., .F., .T. } } )
   LESSONWND( oWnd )

   @ 1, 1 SAY "You can use all normal keys with the menu:"
   @ 7, 1 SAY "Or using the mouse (try to drag it)"

RETURN NIL

STATIC FUNCTION LoadMenu( oWnd )

   MENUTASK( 1,, oWnd )
   MENUTASK( 2,,, " &Mouse ", "Changes mouse cursor shape" )
   MENUTASK( 1 )
      MENUTASK( 2, K_F2,, "  &Predefined   F2  ",;
                "Changes to one of the predefined cursors" )
      MENUTASK( 1 )
         Pointer( K_F3, "  &Arrow   F3  ", "Changes to normal cursor", 0 )
         Pointer( K_F4, "  &Hand    F4  ", "Changes to a pointing hand", 1 )
         Pointer( K_F5, "  &Clock   F5  ", "Changes to a sand clock", 2 )
      MENUTASK( 3 )
   MENUTASK( 3 )
   MENUTASK( 2,,, " &Video ", "Changes Video Mode" )
   MENUTASK( 1 )
      MENUTASK( 2, K_CTRL_F2,, " &25 * 80  Ctrl-F2 ",;
                "Changes to 25 Rows * 80 Cols ",;
                {|| APP():SetVideoMode( 25 ) }, {|| MaxRow() != 24 } )
      MENUTASK( 2, K_CTRL_F4,, " &50 * 80  Ctrl-F4 ",;
                "Changes to 50 Rows * 80 Cols ",;
                {|| APP():SetVideoMode( 50 ) }, {|| MaxRow() != 49 } )
   MENUTASK( 3 )
   MENUTASK( 2,,, " E&xit ", "Closes the window and returns to index ",;
             {|| APP():oServer:Message( { 2, oWnd, WND_CLOSE } ) } )
   MENUTASK( 3 )

RETURN NIL

// An item that sets a pointer shape and is ticked while it is in force.
STATIC FUNCTION Pointer( nKey, cPrompt, cHelp, nShape )
RETURN MENUTASK( 2, nKey,, cPrompt, cHelp,;
                 {|| MCHGCRS( nShape ), nCursor := nShape },,;
                 {|| nCursor == nShape } )

// The close handler: what the menus changed belongs to everybody.
STATIC FUNCTION CloseWnd()

   nCursor := 0
   nPaper  := 1
   MCHGCRS( 0 )
   APP():SetWallPaper( 1 )
   APP():SetVideoMode( 25 )
   oReader:Move( 11, 0 )

RETURN .F.
