// Writes the seed corpora of fuzz/corpus/: tables made by the table
// services, key sequences terminals send, pictures and values, and the
// lines of the readable tables in data/.
//
// usage: orb_fuzz_seeds SOURCE_DIR CORPUS_DIR
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz_support.hpp"
#include "orbel/platform/db/db.hpp"
#include "orbel/platform/rt/date.hpp"
#include "table_input.hpp"

namespace fs = std::filesystem;
namespace db = orb::db;
namespace rt = orb::rt;
using orb::fuzz::DataRoot;
using namespace std::string_literals;

namespace {

fs::path gCorpus;

void seed(const std::string& target, const std::string& name, const std::string& bytes) {
  fs::create_directories(gCorpus / target);
  std::ofstream(gCorpus / target / name, std::ios::binary) << bytes;
}

std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The table FUZZ as the input format has it, then closed and removed.
std::string tableSeed(uint8_t flags) {
  db::dbCloseAll();
  const std::string dbf = slurp(DataRoot::get() / "FUZZ.DBF");
  const fs::path dbt = DataRoot::get() / "FUZZ.DBT";
  const bool memo = fs::exists(dbt);
  const std::string out =
      orb::fuzz::encodeTableInput(static_cast<uint8_t>(flags | (memo ? 4 : 0)), dbf, memo ? slurp(dbt) : "");
  DataRoot::clear();
  return out;
}

void tables() {
  const std::string moves("\x00\x02\x01\x05\x00\x00\xfe\x03\x02\x04", 10);
  // Every type, a memo in the first record, the second record deleted.
  db::dbCreate("FUZZ", {{"NAME", 'C', 10, 0},
                        {"AGE", 'N', 3, 0},
                        {"PRICE", 'N', 7, 2},
                        {"ACTIVE", 'L', 1, 0},
                        {"BORN", 'D', 8, 0},
                        {"NOTES", 'M', 10, 0}});
  db::dbUseArea(false, "", "FUZZ");
  for (int i = 1; i <= 3; ++i) {
    db::dbAppend();
    db::fieldPut(1, "P" + std::to_string(i));
    db::fieldPut(2, i * 10);
    db::fieldPut(3, i * 1.25);
    db::fieldPut(4, i % 2 == 1);
    db::fieldPut(5, rt::makeDate(1990 + i, i, 10 + i));
  }
  db::dbGoto(1);
  db::fieldPut(6, "a memo of the first record");
  db::dbGoto(2);
  db::dbDelete();
  const std::string people = tableSeed(0);
  seed("table_read", "people", people + moves);
  seed("table_write", "people",
       people + ("\x01\x01\x01\x03"
                 "abc"
                 "\x03\x05\x07\x01"s));

  db::dbCreate("FUZZ", {{"CODE", 'C', 4, 0}, {"QTY", 'N', 5, 0}});
  db::dbUseArea(false, "", "FUZZ");
  for (int i = 0; i < 5; ++i) {
    db::dbAppend();
    db::fieldPut(1, std::string(1, static_cast<char>('A' + i)));
    db::fieldPut(2, i);
  }
  const std::string plain = tableSeed(0);
  seed("table_read", "plain", plain + moves);
  std::string sharedRo = plain;
  sharedRo[0] = 3;
  seed("table_read", "plain-shared-readonly", sharedRo);
  seed("table_write", "plain",
       plain + ("\x00\x01\x01\x01\x01"
                "Z"
                "\x05\x08\x00"s));

  db::dbCreate("FUZZ", {{"FLAG", 'L', 1, 0}});
  const std::string empty = tableSeed(0);
  seed("table_read", "empty", empty);
  seed("table_write", "empty", empty + ("\x00\x00\x03\x05"s));

  // A fresh table and a script of each operation.
  const std::string fresh = orb::fuzz::encodeTableInput(0, "", "");
  seed("table_write", "fresh-all-ops",
       fresh + ("\x00\x01\x01\x01\x02"
                "ab"
                "\x01\x02\x01\x01\x01\x02\x02\x00\x05\x00\x01\x03\x01\x01\x05"
                "\x01\x06\x01\x04\x06\x0a\x00\x03\x03\x05\x06\x01\x07\xff\x08\x01\x08\x00\x09\x04"s));
  seed("table_write", "fresh-read-only", std::string(1, '\x02') + fresh.substr(1) + ("\x00\x05\x01\x01\x01"s));
  seed("table_write", "fresh-shared", std::string(1, '\x01') + fresh.substr(1) + ("\x00\x03\x05"s));
}

void keys() {
  const std::vector<std::pair<std::string, std::string>> sequences = {
      {"esc", "\x00\x1b"s},
      {"alt-x", "\x00\x1bx"s},
      {"alt-f4", "\x00\x1b[1;3S"s},
      {"f1-f10", "\x00\x1bOP\x1b[21~"s},
      {"shift-f2", "\x00\x1b[1;2Q"s},
      {"ctrl-f4", "\x00\x1b[1;5S"s},
      {"alt-f6", "\x00\x1b[17;3~"s},
      {"alt-esc", "\x00\x1b\x1b"s},
      {"alt-tab", "\x00\x1b\t"s},
      {"shift-tab", "\x00\x1b[Z"s},
      {"alt-enter", "\x00\x1b\r"s},
      {"alt-bs", "\x00\x1b\x7f"s},
      {"ctrl-left", "\x00\x1b[1;5D"s},
      {"ctrl-pgup", "\x00\x1b[5;5~"s},
      {"ctrl-home", "\x00\x1b[1;5H"s},
      {"home", "\x00\x1b[1~"s},
      {"alt-arrows", "\x00\x1b[1;3A\x1b[1;3B"s},
      {"ins-del", "\x00\x1b[2~\x1b[3~"s},
      {"utf8", "\x00\xc3\xb1"s},
      {"csi-u", "\x00\x1b[13;5u\x1b[127;5u\x1b[9;5u"s},
      {"modify-other", "\x00\x1b[27;5;13~\x1b[27;5;9~\x1b[27;3;120~"s},
      {"sgr-mouse", "\x00\x1b[<0;10;5M\x1b[<32;12;6M\x1b[<0;12;6m"s},
      {"x10-mouse", "\x00\x1b[M !!\x1b[M#!!"s},
      {"pauses", "\x01\x1b\xfe\x1bO\xfe\x1b[\xfe\xc3"s},
      {"linux-fn", "\x00\x1b[[A\x1b[[E"s},
      {"paste", "\x00\x1b[200~Hello, w\xc3\xb6rld\x07\x1b[20x\x1b[201~q"s},
      {"paste-open", "\x01\x1b[200~ab\xfe\xc3\xfe\xb6\x1b[20\xfe\x1b[A"s},
  };
  for (const auto& [name, bytes] : sequences) seed("key_decoder", name, bytes);
}

void pictures() {
  // Value bytes as transform_fuzz.cpp reads them, then the picture.
  const std::string number = ("\x01\x01\x39\x30\x00\x00\x02"s);    // 12345 / 100
  const std::string negative = ("\x01\x01\xc7\xcf\xff\xff\x02"s);  // -12345 / 100
  const std::string text = ("\x03\x05"s) + "hello";
  const std::string phone = ("\x03\x0a"s) + "5550123456";
  seed("transform", "number-999.99", number + "999.99");
  seed("transform", "negative-thousands", negative + "999,999.99");
  seed("transform", "number-empty", number);
  seed("transform", "number-r", number + "@R (999) 999");
  seed("transform", "string-upper", text + "@!");
  seed("transform", "string-mask", text + "!XXXX");
  seed("transform", "string-phone", phone + "@R (999) 999-9999");
  seed("transform", "string-upper-mask", text + "@! AAA-NN");
  seed("transform", "logical-y", ("\x05\x01"s) + "Y");
  seed("transform", "date", ("\x06\x01\x10\x27\x00\x00"s) + "");
  seed("transform", "nil", ("\x00"s) + "@!");
  seed("transform", "array", ("\x07"s) + "999");
}

// Each readable table whole, and its structure with a few records.
void tableTexts(const fs::path& source) {
  for (const auto& entry : fs::directory_iterator(source / "data")) {
    if (entry.path().extension() != ".tbl") continue;
    const std::string text = slurp(entry.path());
    const std::string stem = entry.path().stem().string();
    if (text.size() <= 4096) seed("table_text", stem, text);
    std::istringstream lines(text);
    std::string line, head;
    int kept = 0;
    while (std::getline(lines, line) && kept < 4) {
      if (line.empty() || line[0] == '#') continue;
      if (line.size() > 300) continue;
      head += line + "\n";
      ++kept;
    }
    seed("table_text", stem + "-head", head);
  }
  seed("table_text", "all-types",
       "NAME C 10 | PRICE N 8 2 | DEALER L 1 | SINCE D 8\nSome Company | 12.50 | T | 19940301\n"
       "Other | -3 | F |\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: orb_fuzz_seeds SOURCE_DIR CORPUS_DIR\n");
    return 2;
  }
  gCorpus = fs::absolute(argv[2]);
  DataRoot::clear();
  tables();
  keys();
  pictures();
  tableTexts(argv[1]);
  return 0;
}
