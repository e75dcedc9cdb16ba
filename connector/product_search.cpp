// "QUENDA_F6": the program's own product search, opened on the workstation's screen for the
// product the request names (field 1 of the text sent, fields separated by "|"), its bar code
// as the first search text; the answer is the key of the product the user chose. Closing the
// search without a choice, or a workstation without a screen, is a failure that says so.
#include <cstdlib>

#include "connector/connector.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/vb/strings.h"

namespace connector {

namespace {

Answer product_search(const Request& r, db::Connection& conn) {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if ((!display || !*display) && (!wayland || !*wayland))
    return Answer::error(
        "A pesquisa de produtos do conector precisa de uma tela gráfica, e não há nenhuma.");
  const std::string sent = r.sended_value;
  const std::string key = vb::Trim(sent.substr(0, sent.find('|')));
  Cls_Search_Product search;
  if (!key.empty()) {
    db::Recordset rs =
        conn.open("SELECT prod_bar__code FROM Product WHERE prod_pkey = $1", {db::Value(key)});
    if (!rs.EOF_()) search.InitialText = vb::Trim(rs.Fields(0).Value().text_or_empty());
  }
  if (!search.ShowSearch(false, false, false, false))
    return Answer::error("Nenhum produto foi escolhido na pesquisa.");
  return {true, "prod_pkey", search.ProductKey()};
}

}  // namespace

void add_product_search_subjects(HandlerTable& t) { t["QUENDA_F6"] = product_search; }

}  // namespace connector
