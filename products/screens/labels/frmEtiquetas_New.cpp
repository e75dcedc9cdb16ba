#include "products/screens/labels/frmEtiquetas_New.h"

#include "core/clock/marn_generic_server_date.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/records_found.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/ui/placement.h"
#include "platform/ui/utf8.h"
#include "platform/vb/convert.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "products/labels/Encode_Barcode.h"
#include "products/labels/label_openers.h"

namespace products::labels {
namespace {

constexpr ui::Color kEditableCell = 0xE0E0E0;
const std::string kBlanks(300, ' ');

// The number a typed or stored value reads as (SqlNumber with 2 decimals, read back).
double number_read(const vb::Variant& value) { return vb::Val(Marn_Generic::SqlNumber(value, 2)); }

}  // namespace

frmEtiquetas_New::frmEtiquetas_New() : ui::Form("frmEtiquetas_New") {
  SetCaption("Emissão de Etiquetas de Produtos");
  txtQtde.SetFormat("0");
  txtQtde.SetAllowNegative(false);
  txtInicio.SetFormat("0");
  txtInicio.SetAllowNegative(false);
  txtInicio.SetValue(1);
  cboModelo.SetFontName("Courier New");
  rptEtiq.SetAllowEdit(true);
  rptEtiq.SetEditOnClick(true);
  cmdAdicionar.Click = [this] { cmdAdicionar_Click(); };
  cmdRemover.Click = [this] { cmdRemover_Click(); };
  cmdCancelar.Click = [this] { cmdCancelar_Click(); };
  cmdBuscar_Danfe.Click = [this] { cmdBuscar_Danfe_Click(); };
  cmdPeriodo_Preco_Add.Click = [this] { cmdPeriodo_Preco_Add_Click(); };
  cmdImportar_CSV.Click = [this] { cmdImportar_CSV_Click(); };
  cmdImprimir.Click = [this] { cmdImprimir_Click(); };
  cboModelo.Click = [this] { cboModelo_Click(); };
  txtInicio.LostFocus = [this] { txtInicio_LostFocus(); };
  perProduto.Search = [this](std::string& key, bool& found, int mode) {
    perProduto_Search(key, found, mode);
  };
  rptEtiq.ValueChanging = [this](ui::ReportRow& row, ui::ReportColumn& column,
                                 ui::ReportRecordItem& item, vb::Variant& value, bool& cancel) {
    rptEtiq_ValueChanging(row, column, item, value, cancel);
  };
  txtQtde.KeyPress = [this](int& key) {
    if (key == 13) cmdAdicionar_Click();
  };
  txtNumero_Serie.KeyPress = [this](int& key) {
    if (key == 13) txtNumero_Serie_Enter();
  };
  txtNumero_Fiin.KeyPress = [this](int& key) {
    if (key == 13) cmdBuscar_Danfe_Click();
  };

  ui::Placement form(*this);
  form.row().field("Busca por Produto:", perProduto).field("Qtde:", txtQtde);
  form.buttons({cmdAdicionar, cmdRemover, cmdImportar_CSV});
  form.field("Modelo da Etiqueta:", cboModelo).wide(panMemo);
  form.wide(rptEtiq).field(lblQtde_Registros);
  form.wide(grpNumero_Serie).wide(grpNota_Fiscal).wide(grpPrecos_Alterados);
  ui::Placement(grpNumero_Serie).field("N° de Série ou Lote:", txtNumero_Serie);
  ui::Placement(grpNota_Fiscal).row().field("N° da Nota:", txtNumero_Fiin).field(cmdBuscar_Danfe);
  ui::Placement(grpPrecos_Alterados)
      .row()
      .field("De:", dtpIniciio)
      .field("a", dtpFim)
      .field(cmdPeriodo_Preco_Add);
  form.buttons({lblLabel_Numero, txtInicio, cmdImprimir, cmdCancelar});
}

void frmEtiquetas_New::Form_Load() {
  Voq_Proc::CenterForm(*this);
  mProdutos.clear();
  mNao_Recarregar = false;
  cboModelo.Clear();
  add_fixed_entries();
  cboModelo.SetListIndex(0);
  const vb::DateTime now = Marn_Generic::GetServerDate();
  dtpIniciio.SetValue(now);
  dtpFim.SetValue(now);
  add_templates(TemplateOffer::Free);
  Formata_Grid();
}

void frmEtiquetas_New::add_fixed_entries() {
  cboModelo.AddItem("<<SELECIONE UM MODELO>>");
  cboModelo.AddItem("PERSONALIZADO " + site_description(Session().SiteCode) + kBlanks +
                    kCustomTemplateKey);
}

void frmEtiquetas_New::add_templates(TemplateOffer offer) {
  for (const LabelTemplate& t : templates_for(offer)) cboModelo.AddItem(t.desc + kBlanks + t.key);
}

void frmEtiquetas_New::Formata_Grid() {
  rptEtiq.Records().DeleteAll();
  rptEtiq.Columns().DeleteAll();
  struct ColumnLayout {
    const char* caption;
    int width;
    int align;
  };
  const ColumnLayout shown[] = {{"Código", 20, ui::vbLeftJustify},
                                {"Produto", 60, ui::vbLeftJustify},
                                {"Lote", 10, ui::vbLeftJustify},
                                {"Qtde", 10, ui::vbRightJustify}};
  for (int i = 0; i <= kColFiit; ++i) {
    const bool visible = i < 4;
    ui::ReportColumn& c = rptEtiq.Columns().Add(i, visible ? shown[i].caption : "",
                                                visible ? shown[i].width : 0, visible);
    if (visible) c.SetAlignment(shown[i].align);
    c.SetVisible(visible && i != kColLote);
    c.SetEditable(i == kColQtde);
  }
  rptEtiq.Populate();
}

void frmEtiquetas_New::refresh_count() {
  lblQtde_Registros.SetCaption(
      Voq_Proc::FoundText(rptEtiq.Records().Count(), {"Registro", "Registros"}));
}

void frmEtiquetas_New::Add_Product(const std::string& sProd_Pkey, const std::string& sLote,
                                   double dQtde, const std::string& sVivi_PKey,
                                   const std::string& sSeli_Pkey, const std::string& sFiou_Pkey,
                                   const std::string& sFiot_Pkey, const std::string& sFiin_Pkey,
                                   const std::string& sFiit_Pkey) {
  if (const std::optional<ProductHead> p = product_head(sProd_Pkey)) {
    append_row(*p, {sProd_Pkey, sLote, dQtde, sVivi_PKey, sSeli_Pkey, sFiou_Pkey, sFiot_Pkey,
                    sFiin_Pkey, sFiit_Pkey});
    rptEtiq.Populate();
  }
  refresh_count();
}

void frmEtiquetas_New::append_row(const ProductHead& p, const LabelLine& l) {
  mProdutos.push_back(l.product);
  ui::ReportRecord& r = rptEtiq.Records().Add();
  r.AddItem(p.bar_code);
  r.AddItem(p.desc);
  r.AddItem(l.lot);
  r.AddItem(l.quantity).SetCaption(vb::Format(vb::Variant(l.quantity), "0"));
  for (const std::string* key : {&l.product, &l.vivi, &l.seli, &l.fiou, &l.fiot, &l.fiin, &l.fiit})
    r.AddItem(*key);
  r.Item(kColQtde).SetBackColor(kEditableCell);
}

// A whole list: the products read in one statement and the grid drawn once.
void frmEtiquetas_New::add_lines(const std::vector<LabelLine>& lines) {
  std::vector<std::string> keys;
  for (const LabelLine& l : lines) keys.push_back(l.product);
  const std::map<std::string, ProductHead> heads = product_heads(keys);
  for (const LabelLine& l : lines) {
    const auto head = heads.find(label_key(l.product));
    if (head != heads.end()) append_row(head->second, l);
  }
  rptEtiq.Populate();
  refresh_count();
}

std::vector<LabelLine> frmEtiquetas_New::list_lines() const {
  std::vector<LabelLine> out;
  ui::ReportRecords& records = const_cast<ui::ReportControl&>(rptEtiq).Records();
  for (int i = 0; i < records.Count(); ++i) {
    ui::ReportRecord& r = records.Record(i);
    auto text = [&r](int col) { return r.Item(col).Value().text_or_empty(); };
    LabelLine l;
    l.product = text(kColProd);
    l.lot = text(kColLote);
    l.quantity = number_read(r.Item(kColQtde).Value());
    l.vivi = text(kColVivi);
    l.seli = text(kColSeli);
    l.fiou = text(kColFiou);
    l.fiot = text(kColFiot);
    l.fiin = text(kColFiin);
    l.fiit = text(kColFiit);
    out.push_back(std::move(l));
  }
  return out;
}

void frmEtiquetas_New::task(const std::string& instruction, const std::string& content) {
  Voq_Proc::ShowTaskDialog(&tskDialog, instruction, content, "", core::kAppTitle,
                           Voq_Proc::kTaskDialogFooter, Voq_Proc::kTaskOk,
                           Voq_Proc::kTaskIconWarning, Voq_Proc::kTaskIconInformation);
}

void frmEtiquetas_New::cmdAdicionar_Click() {
  if (vb::Trim(perProduto.Description()).empty()) {
    task("Produto Inválido", "Selecione um produto primeiro.");
    return;
  }
  const double quantity = number_read(txtQtde.Value());
  if (!(quantity > 0)) {
    task("Quantidade Inválida", "A quantidade informada não é válida.");
    return;
  }
  Add_Product(perProduto.Key(), "", quantity);
  perProduto.ClearField();
  txtQtde.SetValue(0);
  perProduto.SetFocus();
}

// The product's key leaves mProdutos as well, so a lot template later lists only the lots of
// the products still in the list.
void frmEtiquetas_New::cmdRemover_Click() {
  ui::ReportRow* row =
      rptEtiq.SelectedRows().Count() > 0 ? &rptEtiq.SelectedRows().Row(0) : nullptr;
  if (!row || !row->Record()) return;
  ui::ReportRecord& record = *row->Record();
  const std::string key = record.Item(kColProd).Value().text_or_empty();
  for (auto it = mProdutos.begin(); it != mProdutos.end(); ++it) {
    if (*it == key) {
      mProdutos.erase(it);
      break;
    }
  }
  rptEtiq.Records().RemoveAt(record.Index());
  rptEtiq.Populate();
  refresh_count();
}

void frmEtiquetas_New::cmdCancelar_Click() { Unload(); }

void frmEtiquetas_New::txtInicio_LostFocus() {
  if (!(number_read(txtInicio.Value()) > 0)) txtInicio.SetValue(1);
}

void frmEtiquetas_New::rptEtiq_ValueChanging(ui::ReportRow&, ui::ReportColumn& column,
                                             ui::ReportRecordItem& item, vb::Variant& value,
                                             bool& cancel) {
  if (column.ItemIndex() != kColQtde) return;
  const std::optional<std::string> number =
      Marn_Generic::sql_number_text(value, 2, Marn_Generic::DecimalsRule::Regional);
  if (!number || vb::Val(*number) < 0) {
    task("Conteúdo Inválido", "O valor preenchido é inválido para este campo.");
    cancel = true;  // the print reads a number in every cell
    return;
  }
  value = vb::Val(*number);
  item.SetCaption(vb::Format(value, "0"));
}

void frmEtiquetas_New::perProduto_Search(std::string& key, bool& found, int mode) {
  if (mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    search.Field = "prod_desc";
    search.ReturnField = "prod_pkey";
    search.SetFilterEnabled(true, true, true, false, true, false, true);
    search.SetFilterDefault(true, true, true, false, true, false, true);
    search.AditionalWhereClause.clear();
    search.ShowSearch(false, false, true, true);
    if (search.ProductKey().empty()) return;
    const std::optional<ProductHead> p = product_head(search.ProductKey());
    perProduto.SetCode(p ? p->bar_code : "");
    perProduto.SetDescription(p ? p->desc : "");
    key = search.ProductKey();
  } else if (mode == ui::kLookupCode) {
    const std::optional<ProductHead> p = product_by_code(perProduto.Code());
    perProduto.SetDescription(p ? p->desc : "");
    key = p ? p->key : "";
  } else {
    return;
  }
  found = !perProduto.Description().empty();
  if (!found) return;
  if (!Session().SerialNumberStockMode) {
    txtQtde.SetFocus();
    return;
  }
  mProdutos = {key};
  mAlmx_Pkey = branch_warehouse(Session().BranchCode, true);
  cboModelo_Click();
  perProduto.SetCode("");
}

std::string frmEtiquetas_New::chosen_template_key() const {
  if (cboModelo.ListIndex() < 1) return {};
  return vb::Trim(vb::Right(cboModelo.Text(), 200));
}

std::string frmEtiquetas_New::work_session() const {
  return Session().SessionId.empty() ? Session().Computer : Session().SessionId;
}

std::string frmEtiquetas_New::Encode_Barcode(const std::string& code) {
  return labels::Encode_Barcode(code);
}

void show_label_form() {
  Forms().unload<frmEtiquetas_New>();
  Marn_Generic::EndWork();
  frmEtiquetas_New& f = Forms().renew<frmEtiquetas_New>();
  f.Load();
  f.ShowModal();
  Forms().unload<frmEtiquetas_New>();
}

}  // namespace products::labels

namespace products::labels {

void show_labels_for(const std::vector<std::pair<std::string, double>>& products,
                     const std::string& warehouse) {
  if (products.empty()) return;
  Forms().unload<frmEtiquetas_New>();
  frmEtiquetas_New& f = Forms().renew<frmEtiquetas_New>();
  f.Load();
  f.Almx_Pkey(warehouse);
  for (const auto& [key, quantity] : products) f.Add_Product(key, "", quantity);
  f.ShowModal();
  Forms().unload<frmEtiquetas_New>();
}

}  // namespace products::labels
