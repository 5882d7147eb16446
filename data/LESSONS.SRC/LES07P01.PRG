/*
 * ServerMsg: a window that shows every event record the message server
 * routes, from a background procedure.
 */
#include "Orbel.ch"

STATIC nProc, aTypes := { "SERVER", "WND   ", "KEY   ", "MOUSE " }

FUNCTION ServerMsg()

   LOCAL oWnd := TWindow():New( 0, 10, 10, 68,,, "Messages Viewer",,;
                                ,,, .T., .T., .T., .T., .F.,,;
                                {|| StopViewer() } )

   oWnd:Message( { 2, oWnd, WND_OPEN, { NIL, .F., .F., .T. } } )
   LESSONWND( oWnd )
   nProc := APP():oServer:AddBackProc( {|aEvent| ShowMsg( oWnd, aEvent ) } )

   @ 0, 1 SAY "TYPE     WINDOW    MESSAGE           INFO"
   @ 1, 1 SAY Replicate( Chr( 196 ), MaxCol() - 1 )

RETURN NIL

STATIC FUNCTION StopViewer()

   APP():oServer:DelBackProc( nProc )

RETURN .F.

// Called once a turn, with the turn's event or NIL.
STATIC FUNCTION ShowMsg( oWnd, aEvent )

   LOCAL nOld

   IF aEvent != NIL
      nOld := VWSETOUT( oWnd:nHandle )
      Scroll( 2, 0, MaxRow(), MaxCol(), 1 )
      @ MaxRow(), 1  SAY aTypes[ aEvent[ 1 ] ]
      @ MaxRow(), 10 SAY Str( aEvent[ 2 ]:nHandle, 6 )
      @ MaxRow(), 20 SAY MsgName( aEvent[ 3 ] )
      VWSETOUT( nOld )
   ENDIF

RETURN NIL
