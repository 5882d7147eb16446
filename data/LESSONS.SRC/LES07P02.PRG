/*
 * WndMsg: one window's controls move, size, restore, minimise and
 * maximise another; a third window asks the server to select them.
 */
#include "Orbel.ch"

FUNCTION WndMsg()

   LOCAL oCtrl, oWnd1, oWnd2

   oCtrl := TWindow():New( 1, 43, 6, 79,,, "Sending messages to server" )
   TButton():New( 1, 1, " Select Wnd&1 ",,;
                  {|| SelectWnd( oWnd1 ) },;
                  "Changes focus to Wnd1" )
   TButton():New( 1, 18, " Select Wnd&2 ",,;
                  {|| SelectWnd( oWnd2 ) },;
                  "Changes focus to Wnd2" )

   oWnd2 := TWindow():New( 0, 0, 7, 20, 35, 99,;
                           "Receiving messages window",,;
                           ,,, .T., .T., .T., .T., .F. )

   oWnd1 := TWindow():New( 2, 6, 9, 73,,, "Sending messages window" )
   CtrlsWnd1( oWnd2 )

   // Opened in this order, Wnd1 ends up selected.
   AEval( { oCtrl, oWnd2, oWnd1 }, {|o| ;
          o:Message( { 2, o, WND_OPEN, { NIL, .F., .F., .T. } } ),;
          LESSONWND( o ) } )

RETURN NIL

STATIC FUNCTION CtrlsWnd1( oWnd2 )

   LOCAL nRow := 0
   LOCAL oGet := GetNew( ,, {|x| iif( x == NIL, nRow, nRow := x ) } )

   TSpinner():New( 1, 1, oGet, "Wnd&Row ",, "99",,, 0, 24, 1,;
                   "Changes the row of Wnd2",,,;
                   {|| oWnd2:Move( nRow, oWnd2:nLeft ) } )
   TButton():New( 3, 49, " Ma&ximize ",,;
                  {|| PostTo( oWnd2, WND_MAXIMIZE ) }, "Maximizes Wnd2" )

RETURN NIL

// A server message: bring the window to the front and focus it.
STATIC FUNCTION SelectWnd( oWnd )

   APP():oServer:Message( { 1, oWnd, SRV_WND_SELECT } )

RETURN NIL

// Only an open window gets the message.
STATIC FUNCTION PostTo( oWnd, nMessage )

   IF oWnd:nStatus != 0
      APP():oServer:Message( { 2, oWnd, nMessage, NIL } )
   ENDIF

RETURN NIL
