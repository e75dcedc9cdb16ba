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
#include "products/store/product_tab_store.h"
#include "sales/direct_sale/direct_sale_fields.h"
#include "sales/direct_sale/frm_DirectSell_Foto.h"
#include "sales/direct_sale/frm_DirectSell_QUENDA.h"
#include "sales/direct_sale/quenda_store.h"

namespace sales::direct_sale {
namespace {

db::Connection& conn() { return Session().Connection(); }

void fill_texts(ui::ComboBox& combo, const std::vector<std::string>& texts) {
  combo.Clear();
  for (const std::string& t : texts) combo.AddItem(t);
}

// A lone entry is chosen at once.
void choose_lone(ui::ComboBox& combo) {
  if (combo.ListCount() == 1) combo.SetListIndex(0);
}

// The text built so far, trimmed, a blank and the part.
void append(std::string& text, const std::string& part) { text = vb::Trim(text) + " " + part; }

std::string measure_text(double value) { return vb::CStr(vb::Variant(value)); }

}  // namespace

std::string frm_DirectSell_QUENDA::type_key() const { return key_of(cboTipo_Produto); }

std::string frm_DirectSell_QUENDA::type_name() const {
  const int i = cboTipo_Produto.ListIndex();
  return i < 0 ? std::string() : vb::Trim(vb::Left(cboTipo_Produto.List(i), 100));
}

void frm_DirectSell_QUENDA::LoadProductTypes(const std::string& supplier) {
  cboTipo_Produto.Clear();
  for (const ListEntry& e : quenda::product_types(conn(), supplier)) {
    cboTipo_Produto.AddItem(vb::Left(e.text, 100));
    cboTipo_Produto.SetItemKey(cboTipo_Produto.NewIndex(), e.key);
  }
  choose_lone(cboTipo_Produto);
}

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
  fill_texts(cboDesigner, guide_ ? quenda::guide_designers(conn(), supplier_key(), type_key())
                                 : designers(conn()));
  choose_lone(cboDesigner);
  ComposeDescription();
}

void frm_DirectSell_QUENDA::ComposeDescription() {
  if (loading_) return;
  const std::string type = type_name();
  const std::string name = vb::Trim(cboNome_Produto.Text());
  const std::string size = vb::Trim(txtDimensoes.Text());
  const std::string finish = vb::Trim(txtAcabamento.Text());
  // Without a type the texts start empty, so that composing again never repeats a part.
  std::string description = type;
  for (const std::string* part : {&name, &size, &finish}) append(description, *part);
  std::string technical = description;
  append(technical, vb::Trim(txtInfo_Adiconal.Text()));
  txtDesc_Prod.SetText(vb::Left(vb::Trim(description), 120));
  txtDescricaoTecnica.SetText(vb::LTrim(technical));
}

void frm_DirectSell_QUENDA::txtCubagem_Change(int index) {
  const double changed =
      std::stod(Marn_Generic::SqlNumber(db::Value(txtCubagem[index].Value()), 2));
  const double width = txtCubagem[0].Value();
  const double depth = txtCubagem[1].Value();
  const double height = txtCubagem[2].Value();
  if (changed == 0) {
    if (width == 0 && depth == 0 && height == 0) txtDimensoes.SetText("");
    return;
  }
  const std::string w = width > 0 ? " x " + measure_text(width) : "";
  const std::string d = depth > 0 ? " x " + measure_text(depth) : "";
  const std::string h = height > 0 ? " x " + measure_text(height) + " H" : "";
  std::string text = vb::Trim(vb::Mid(vb::Trim(w + d + h), 2));
  if (w.empty() && !d.empty() && !h.empty()) text = "Ø " + text;
  txtDimensoes.SetText(text);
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

std::string frm_DirectSell_QUENDA::ResizePicture(const std::string& path, std::string& failure) {
  try {
    const std::filesystem::path connector =
        mod_API::program_folder().parent_path() / "ZIROK" / "VOQCONECTOR.EXE";
    std::error_code ec;
    if (!std::filesystem::exists(connector, ec)) return {};
    const std::string id = products::read_new_id(conn()).Fields("Id").Value().text_or_empty();
    const std::string out =
        mod_API::GetTempFolder() + vb::Replace(vb::Replace(id, "{", ""), "}", "") + ".jpg";
    // Each argument on its own: paths with blanks or quotes reach the connector as they are.
    mod_API::ShellAndWait({connector.string(), "/msgid:IMG_RESIZE", "/altura:294", "/largura:392",
                           "/in:" + path, "/out:" + out});
    if (!std::filesystem::exists(out, ec)) failure = "O arquivo redimensionado não foi gerado.";
    return out;
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace sales::direct_sale
