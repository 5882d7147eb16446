/*
 * Client: a reusable table manager window on the clients table, with a
 * modal record editor that works on a copy of the record's values.
 */
#include "Orbel.ch"

FUNCTION Client()

   LOCAL oBrw := DbfMgr( "Clients", {|aValues| EditClient( aValues ) } )
   LOCAL oCol := oBrw:oBrw:GetColumn( 5 )

   oCol:Block := PriorityBl( oCol:Block )
   oCol:Width := 8
   oBrw:oBrw:Configure()

RETURN NIL

FUNCTION DbfMgr( cTable, bEditor )

   LOCAL oWnd, oBrw

   DbUseArea( .T.,, cTable )
   oWnd := TWindow():New( 1, 5, 14, 73, 22, 79, cTable + " Manager",,;
                          ,,, .T., .T., .T., .T., .F.,,;
                          {|| ( cTable )->( DbCloseArea() ), .F. } )
   // ... the Edit, Move and Utilities menus ...
   oBrw := TDbfBrowse():New( oWnd, cTable )
   oBrw:bOnKey := {|nKey| KeyStrokes( oBrw, nKey, bEditor ) }
   oWnd:Message( { 2, oWnd, WND_OPEN, { NIL, .F., .F., .T. } } )
   LESSONWND( oWnd )

RETURN oBrw

// Enter edits, Ins adds, Del toggles the deletion mark.
STATIC FUNCTION KeyStrokes( oBrw, nKey, bEditor )

   DO CASE
   CASE nKey == K_ENTER
      Edit( oBrw, bEditor )
   CASE nKey == K_INS
      Append( oBrw, bEditor )
   CASE nKey == K_DEL
      iif( Deleted(), DbRecall(), DbDelete() )
      oBrw:oBrw:RefreshAll()
   OTHERWISE
      RETURN .F.
   ENDCASE

RETURN .T.

// Append() works as Edit() on blank values and calls DbAppend() before it
// writes them; EditClient() is the modal window of TGet, TCheck and TRadio
// controls on the array, with the buttons Ok and Cancel.
STATIC FUNCTION Edit( oBrw, bEditor )

   LOCAL aValues := {}, n

   FOR n := 1 TO FCount()
      AAdd( aValues, FieldGet( n ) )
   NEXT
   IF Eval( bEditor, aValues, .F. )
      AEval( aValues, {|x, i| FieldPut( i, x ) } )
      oBrw:oBrw:RefreshAll()
   ENDIF

RETURN NIL

STATIC FUNCTION PriorityBl( bValue )
RETURN {|| { " ", "High", "Medium", "Low" }[ Eval( bValue ) + 1 ] }
