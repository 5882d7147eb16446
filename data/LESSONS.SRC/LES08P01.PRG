/*
 * MultiTask: a clock, a bouncing ball and a wallpaper writer, each a
 * background procedure of the message server.
 */
#include "Orbel.ch"

STATIC nClock, oClock, cLast := ""
STATIC nBall, nRow := 0, nCol := 0, nRowStep := 1, nColStep := 2
STATIC nDelay := 100, nTicks := 101

FUNCTION MultiTask()

   Clock()
   Ball()
   WallPaper()
   Desktop()

RETURN NIL

FUNCTION Clock( lRun )

   IF lRun == NIL
      oClock := TWindow():New( 1, 9, 5, 20,,, "Clock", Space( 10 ),;
                               ,,, .F., .F., .T., .T., .F.,,;
                               {|| Clock( .F. ), .F. } )
      oClock:Message( { 2, oClock, WND_OPEN, { NIL, .F., .F., .T. } } )
      LESSONWND( oClock )
   ENDIF
   IF lRun == NIL .OR. lRun
      nClock := APP():oServer:AddBackProc( {|| ShowClock() } )
   ELSE
      APP():oServer:DelBackProc( nClock )
   ENDIF

RETURN NIL

// Quick and stateful: writes only when the second has changed.
STATIC FUNCTION ShowClock()

   LOCAL nOld

   IF Time() != cLast
      nOld := VWSETOUT( oClock:nHandle, oClock:nStatus == 3 )
      @ 1, 1 SAY Time()
      VWSETOUT( nOld )
      cLast := Time()
   ENDIF

RETURN NIL

// One step of the ball on every nDelay-th turn of the loop.
STATIC FUNCTION ShowBall( oWnd )

   IF nTicks++ < nDelay
      RETURN NIL
   ENDIF
   nTicks := 1
   // ... erase the ball, add the steps, bounce off the walls, draw it ...

RETURN NIL
