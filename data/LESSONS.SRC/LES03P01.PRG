/*
 * Controls: one control of each kind in a window that scrolls to keep
 * the focused control in view. Every control edits a variable of its own
 * through a Get object.
 */
#include "Orbel.ch"

// A Get object on a local variable, named after it.
#xtranslate VARGET( <v> ) => ;
            GetNew( ,, {|x| iif( x == NIL, <v>, <v> := x ) }, <"v"> )

FUNCTION Controls()

   LOCAL oWnd := TWindow():New( 0, 6, 17, 74,,, "CUA Controls",,;
                                ,,, .T., .T., .T., .T., .T.,,,, .T. )
   LoadCtrl( oWnd )
   oWnd:Message( { 2, oWnd, WND_OPEN, { NIL, .F., .F., .T. } } )
   LESSONWND( oWnd )

RETURN NIL

STATIC FUNCTION LoadCtrl( oWnd )

   LOCAL aItems := {}, n
   LOCAL nOption := 1, nOp := 1, nRow := 0, nCombo := 1
   LOCAL cPhone := Space( 14 ), cName := Space( 41 )
   LOCAL lCase := .T., lColor := .F.

   FOR n := 1 TO 20
      AAdd( aItems, " Item " + Str( n, 2 ) + " " )
   NEXT

   TListBox():New( 1, 2, VARGET( nOption ), aItems,;
                   " &ListBox ",,, "This is a listbox",, 8, 13 )
   TRadio():New( 1, 19, VARGET( nOp ),;
                 { "&Super  ", "&Medium ", "Lo&w    " }, " Radio ",,,;
                 { "That's super !", "Not so bad, man ...",;
                   "Not enough for me, sorry" } )
   TSpinner():New( 2, 34, VARGET( nRow ), "Spinne&r ",, "99",;
                   ,, 0, 99, 1, "Set the screen row" )
   TGet():New( 1, 50, VARGET( cPhone ), "&Phone: ", .T.,,;
               ,, "Enter your phone number" )
   TGet():New( 4, 34, VARGET( cName ), "&Name ",, "@S23",;
               ,, "Enter your name" )
   TComboBox():New( 6, 19, VARGET( nCombo ), aItems,;
                    "C&ombo box", .T., 7, 14,,, "This is a combo box " )
   // The array browse beside them is a browser: lesson 10 shows those.
   TCheck():New( 10,  2, VARGET( lCase ), "&Ignore case ",,,;
                 "Ignore Upper/Low case ? " )
   TCheck():New( 10, 22, VARGET( lColor ), "&Color or B&W ",,,;
                 "Chosse a monitor type" )
   TButton():New( 13, 50, " " + APP():aShape[ 5 ] + " &Exit  ",,;
                  {|| APP():oServer:Message( { 2, oWnd, WND_KILL } ) },;
                  "Exit without saving changes" )

RETURN NIL
