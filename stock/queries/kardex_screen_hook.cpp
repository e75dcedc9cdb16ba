#include "stock/queries/kardex_screen_hook.h"

#include "core/session/session_context.h"
#include "platform/vb/interaction.h"
#include "shell/commands/command_catalog.h"

namespace stock {

namespace {

struct KardexOpener {
  std::function<void(const std::string&)> open;
};
struct ProductDetailOpener {
  std::function<void(const std::string&)> open;
};

}  // namespace

void open_kardex(const std::string& product_key) {
  const auto& open = Session().State<KardexOpener>().open;
  if (!open) {
    vb::MsgBox(shell::not_available_text("Consultar Ficha Kardex"), vb::vbInformation);
    return;
  }
  open(product_key);
}

void set_kardex_opener(std::function<void(const std::string&)> opener) {
  Session().State<KardexOpener>().open = std::move(opener);
}

void open_product_detail(const std::string& product_key) {
  const auto& open = Session().State<ProductDetailOpener>().open;
  if (!open) {
    vb::MsgBox(shell::not_available_text("Detalhar Produto"), vb::vbInformation);
    return;
  }
  open(product_key);
}

void set_product_detail_opener(std::function<void(const std::string&)> opener) {
  Session().State<ProductDetailOpener>().open = std::move(opener);
}

}  // namespace stock
