// The custom-made product form's product guide (types, names, lines and designers offered per
// supplier, or every one when the supplier has no guide), the composition of its descriptions
// and dimension text, and its picture slots with the connector's resized copy.
#include <filesystem>
#include <string>
#include <vector>

#include "core/data/marn_generic_sql.h"
#include "core/interop/mod_api.h"
#include "core/session/session_context.h"
#include "platform/ui/check_box.h"
#include "platform/vb/convert.h"
#include "platform/vb/strings.h"
#include "products/descriptions/quenda_composition.h"
#include "products/store/product_tab_store.h"
#include "sales/direct_sale/quenda_store.h"
#include "sales/screens/direct_sale/direct_sale_fields.h"
#include "sales/screens/direct_sale/frm_DirectSell_Foto.h"
#include "sales/screens/direct_sale/frm_DirectSell_QUENDA.h"

namespace sales::direct_sale {
namespace {

db::Connection& conn() { return Session().Connection(); }

// Rows get a text but no key, unlike the product types, so cboNome_Produto_Click reads the chosen
// name back through Text().
void fill_texts(ui::ComboBox& combo, const std::vector<std::string>& texts) {
  combo.Clear();
  for (const std::string& t : texts) combo.AddItem(t);
}

// A lone entry is chosen at once.
void choose_lone(ui::ComboBox& combo) {
  // With no entry, or with two or more, the selection is left as it was.
  if (combo.ListCount() == 1) combo.SetListIndex(0);
}

}  // namespace

std::string frm_DirectSell_QUENDA::type_key() const { return key_of(cboTipo_Produto); }

// While no type is selected ListIndex is -1, and the name is empty instead of being read from a
// row that does not exist.
std::string frm_DirectSell_QUENDA::type_name() const {
  const int i = cboTipo_Produto.ListIndex();
  return i < 0 ? std::string() : vb::Trim(vb::Left(cboTipo_Produto.List(i), 100));
}

// The lone type is selected last, once its key is in place, because the click handler passes
// type_key() to the guide queries.
void frm_DirectSell_QUENDA::LoadProductTypes(const std::string& supplier) {
  cboTipo_Produto.Clear();
  for (const ListEntry& e : quenda::product_types(conn(), supplier)) {
    cboTipo_Produto.AddItem(vb::Left(e.text, 100));
    // NewIndex is the row the text just took, so the key stays with its text even in a combo that
    // sorts its entries.
    cboTipo_Produto.SetItemKey(cboTipo_Produto.NewIndex(), e.key);
  }
  choose_lone(cboTipo_Produto);
}

// With a guide, the type only brings the names; lines and designers stay empty until a name is
// chosen. Without one, every line and designer is offered at once and the name is left blank. When
// no type is selected, only the lines are emptied.
void frm_DirectSell_QUENDA::cboTipo_Produto_Click() {
  cboLinhaProduto.Clear();
  if (cboTipo_Produto.ListIndex() >= 0) {
    if (!guide_) {
      fill(cboLinhaProduto, quenda::product_lines(conn()));
      choose_lone(cboLinhaProduto);
    }
    // The designers are emptied before the names, so that a lone name chosen at once keeps
    // the designers its guide rows offer.
    cboDesigner.SetText("");
    cboDesigner.Clear();
    if (!guide_) {
      fill_texts(cboDesigner, designers(conn()));
      choose_lone(cboDesigner);
    }
    cboNome_Produto.Clear();
    cboNome_Produto.SetText("");
    if (guide_) {
      fill_texts(cboNome_Produto, quenda::guide_names(conn(), supplier_key(), type_key()));
      choose_lone(cboNome_Produto);
    }
  }
  ComposeDescription();
}

// Choosing a name reloads lines and designers, dropping whatever was picked there before. In guide
// mode the lines depend on supplier, type and name.
void frm_DirectSell_QUENDA::cboNome_Produto_Click() {
  cboLinhaProduto.Clear();
  if (guide_)
    fill(cboLinhaProduto, quenda::product_lines(conn(), supplier_key(), type_key(),
                                                vb::Trim(cboNome_Produto.Text())));
  else
    fill(cboLinhaProduto, quenda::product_lines(conn()));
  choose_lone(cboLinhaProduto);
  cboDesigner.SetText("");
  cboDesigner.Clear();
  // The guide's designers are looked up by supplier and type only; the name does not narrow them.
  fill_texts(cboDesigner, guide_ ? quenda::guide_designers(conn(), supplier_key(), type_key())
                                 : designers(conn()));
  choose_lone(cboDesigner);
  ComposeDescription();
}

void frm_DirectSell_QUENDA::ComposeDescription() {
  // During loading the handlers still run, but both description fields keep their texts. At other
  // times each call overwrites them, including anything typed there by hand.
  if (loading_) return;
  const products::descriptions::QuendaTexts texts = products::descriptions::quenda_compose(
      type_name(), vb::Trim(cboNome_Produto.Text()), vb::Trim(txtDimensoes.Text()),
      vb::Trim(txtAcabamento.Text()), vb::Trim(txtInfo_Adiconal.Text()));
  txtDesc_Prod.SetText(texts.description);
  txtDescricaoTecnica.SetText(vb::LTrim(texts.technical));
}

void frm_DirectSell_QUENDA::txtCubagem_Change(int index) {
  const double width = txtCubagem[0].Value();
  const double depth = txtCubagem[1].Value();
  const double height = txtCubagem[2].Value();
  const std::optional<std::string> text = products::descriptions::quenda_dimension_text(
      txtCubagem[index].Value(), width, depth, height);
  // When no text comes back, the old dimensions are cleared only if all three measures are zero.
  // With 2, 0 and 0 and no text, the field keeps what it had.
  if (text) {
    txtDimensoes.SetText(*text);
  } else if (width == 0 && depth == 0 && height == 0) {
    txtDimensoes.SetText("");
  }
}

void frm_DirectSell_QUENDA::cmdFoto_Abrir_Click(int index) {
  open_picture_slot(imgFoto[index], lblFoto_Dimensao[index],
                    [this](const std::string& path, std::string& failure) {
                      return ResizePicture(path, failure);
                    });
}

void frm_DirectSell_QUENDA::cmdFoto_Novo_Click(int index) {
  clear_picture_slot(imgFoto[index], lblFoto_Dimensao[index]);
}

void frm_DirectSell_QUENDA::chkFoto_Redimensionar_Click(int index) {
  imgFoto[index].SetStretch(chkFoto_Redimensionar[index].Value() == ui::vbChecked);
}

// Callers must look at both results. An empty path with `failure` untouched means the connector is
// absent or something threw; a path with `failure` set means the connector ran but left no file
// there.
std::string frm_DirectSell_QUENDA::ResizePicture(const std::string& path, std::string& failure) {
  try {
    const std::filesystem::path connector =
        mod_API::program_folder().parent_path() / "ZIROK" / "VOQCONECTOR.EXE";
    std::error_code ec;
    if (!std::filesystem::exists(connector, ec)) return {};
    // A new id names each copy, so the small and the large picture do not overwrite each other.
    // The braces are dropped: "{A1}" becomes "A1.jpg".
    const std::string id = products::read_new_id(conn()).Fields("Id").Value().text_or_empty();
    const std::string out =
        mod_API::GetTempFolder() + vb::Replace(vb::Replace(id, "{", ""), "}", "") + ".jpg";
    // Each argument on its own: paths with blanks or quotes reach the connector as they are.
    mod_API::ShellAndWait({connector.string(), "/msgid:IMG_RESIZE", "/altura:294", "/largura:392",
                           "/in:" + path, "/out:" + out});
    // This test has a meaning only because ShellAndWait returns after the connector has ended.
    if (!std::filesystem::exists(out, ec)) failure = "O arquivo redimensionado não foi gerado.";
    return out;
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace sales::direct_sale
