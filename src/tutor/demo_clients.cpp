// Lesson 5: a table manager window over the clients table.
#include "orbel/menus/menu_mgr.hpp"
#include "orbel/platform/db/db.hpp"
#include "orbel/platform/rt/strings.hpp"
#include "orbel/windows/alert.hpp"
#include "tutor/tutor.hpp"

namespace orb::tutor {

// ---- listing LES05P01 begin
// One value per field of the alias's table, as a new record holds them.
rt::Array BLANKRECOR(std::string_view cAlias) {
  return db::inArea(std::string(cAlias), [] {
           const rt::Array values = rt::array(0);
           for (int i = 1; i <= db::fcount(); ++i) {
             const rt::Array f = (*db::dbStruct())[i - 1].asArray();
             const std::string type = (*f)[1].asString();
             const int width = static_cast<int>((*f)[2].asNumber());
             if (type == "C") rt::aadd(values, rt::space(width));
             else if (type == "N") rt::aadd(values, 0);
             else if (type == "L") rt::aadd(values, false);
             else if (type == "D") rt::aadd(values, rt::Date{});
           }
           return rt::Value(values);
         }).asArray();
}

// The priority column shows a word for its number.
rt::Value PRIORITYBL(const rt::Value& bData) {
  return rt::Value(rt::makeBlock([bData](std::span<const rt::Value>) {
    static const char* const words[] = {" ", "High", "Medium", "Low"};
    const int n = static_cast<int>(rt::eval(bData).asNumber());
    return rt::Value(n >= 0 && n <= 3 ? words[n] : " ");
  }));
}

void SEARCHCLIE() {
  OBALERT(say("Aquí iría su rutina de búsqueda",
              "Here goes your searching rountine"));
}

// The manager window: the table is open while the window exists. Its
// table browse and the record editor join it once the framework's table
// browse and edit fields exist.
void CLIENT() {
  const std::string table = "Clients";
  if (!db::dbUseArea(true, "", table)) return;  // the error was reported
  WindowArgs args = windowArgs(1, 5, 14, 73, table + " Manager");
  args.nMaxHeight = 22, args.nMaxWidth = 79;
  args.lResize = args.lMaximize = args.lMinimize = args.lFloat = true;
  args.bOnClose = onClose([table] {
    db::inArea(table, [] {
      db::dbCloseArea();
      return rt::Value();
    });
  });
  const WindowPtr wnd = TWindow::New(args);
  MENUTASK(1, {}, wnd);
  MENUTASK(2, {}, {}, "  &Edit  ");
  MENUTASK(1);
  MENUTASK(2, -2, {}, " &Search  F3", "", rt::actionBlock(SEARCHCLIE));
  MENUTASK(3);
  MENUTASK(2, {}, {}, "  &Utilities  ");
  MENUTASK(1);
  MENUTASK(2, {}, {}, " &Reindex ", "", rt::actionBlock([table] {
             db::inArea(table, [] {
               db::dbReindex();
               return rt::Value();
             });
           }));
  MENUTASK(3);
  MENUTASK(3);
  openWindow(*wnd);
  LESSONWND(wnd);
}
// ---- listing LES05P01 end

}  // namespace orb::tutor
