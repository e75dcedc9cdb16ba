// Items read from a semicolon-separated file: product code (ours or the manufacturer's),
// quantity, unit price, IPI and ICMS rates and delivery date per line. Every line is read
// and checked before a row is added, so a bad line leaves the grid as it was and the message
// names it; lines whose code matches no product are passed over.
#include <filesystem>
#include <functional>

#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/Cls_Dialog.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/screens/reports/Cls_CodeJock_Report.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "core/text/strict_reader.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/dates.h"
#include "platform/vb/strings.h"
#include "purchasing/buy_orders/buy_order_entry_store.h"
#include "purchasing/screens/buy_orders/frmProduct_Request.h"

namespace purchasing {

namespace es = buy_orders::entry;
namespace c = request_col;

namespace {

constexpr const char* kImportErrors = "Ocorreram erros durante tentativa de importação!";

// One checked line, held back until the whole file has passed. The code stays as written because
// the grid shows it that way; look-ups convert it to upper case.
struct ItemLine {
  std::string code;
  double qty = 0, price = 0, ipi = 0, icms = 0;
  vb::DateTime delivery;
};

// The number columns: the right-most "," or "." is the decimal mark, never negative; a rate
// within 100.
const core::FileNumber kQuantity{.name = "Quantidade",
                                 .decimal = core::kEitherDecimal,
                                 .max = vb::Currency::from_units(999'999'999)};
const core::FileNumber kPrice{.name = "Preço", .decimal = core::kEitherDecimal};
const core::FileNumber kIpi{
    .name = "%IPI", .decimal = core::kEitherDecimal, .max = vb::Currency::from_units(100)};
const core::FileNumber kIcms{
    .name = "%ICMS", .decimal = core::kEitherDecimal, .max = vb::Currency::from_units(100)};

double number_of(const std::string& field, const core::FileNumber& column, std::size_t line,
                 std::size_t column_number) {
  // Line and column travel with the text so that a refused value can be traced to its place.
  // Columns count from 1, so the field f[1] is passed as column 2.
  return core::number_field(field, column, line, column_number).to_double();
}

// Each line of the file (a UTF-8 file as it is, any other as the workstation's 8-bit text),
// read one at a time after the file was measured against the limit of imported files.
void each_line(const std::string& path,
               const std::function<void(const std::string& line, std::size_t number)>& each) {
  core::each_import_line(path, "UTF-8",
                         [&](std::string& line, std::size_t number) { each(line, number); });
}

}  // namespace

void frmProduct_Request::cmdImportar_TXT_Click() {
  if (bSomenteLeitura) return;
  ui::CommonDialog& dialog = cdlDialog();
  dialog.SetFileName("");
  dialog.SetCancelError(false);
  dialog.SetDialogTitle("Selecione o CSV de Itens");
  if (!dialog.ShowOpen() || vb::Trim(dialog.FileName()).empty()) return;
  const std::string path = dialog.FileName();
  if (ui::MsgBox("Confirma a importação do arquivo?", ui::vbYesNo | ui::vbQuestion,
                 core::kAppTitle) != ui::vbYes)
    return;
  // The form instance is shared and AddItem appends, so it is unloaded first; otherwise entries
  // and choice from an earlier use could still be there.
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& choice = Forms().get<frmGeneric_Combo>();
  choice.Load();
  choice.SetCaption("Importação de Arquivo CSV");
  choice.panMessage.SetCaption("Selecione o layout utilizado.");
  choice.cboGeneric.AddItem("Importar Itens utilizando Nosso Código");
  choice.cboGeneric.AddItem("Importar Itens utilizando Código do Fabricante");
  choice.ShowModal();
  // Answer and layout are copied out before the unload below, after which `choice` must not be
  // used.
  const bool chosen = choice.Sucess();
  // ListIndex starts at 0 and is -1 with nothing selected, so layout 1 means our code, 2 the
  // manufacturer's, and 0 is refused below.
  const int layout = choice.cboGeneric.ListIndex() + 1;
  Forms().unload<frmGeneric_Combo>();
  if (!chosen || layout < 1) return;
  Importa_Itens_CSV(path, layout);
}

bool frmProduct_Request::Importa_Itens_CSV(const std::string& path, int layout) {
  Marn_Generic::BusyWork busy("Importando arquivo...");
  std::vector<ItemLine> items;
  std::map<std::string, es::Product> products;
  try {
    // The codes first, looked up at once; then the lines of the products found, read again.
    std::vector<std::string> codes;
    each_line(path, [&](const std::string& line, std::size_t) {
      const std::vector<std::string> f = vb::Split(line, ";");
      // Blank or malformed lines are not judged in this pass; the second one reports them with
      // their line number.
      if (!f.empty()) codes.push_back(f.front());
    });
    products = es::products_by_codes(Session().Connection(), codes, layout == 2);
    each_line(path, [&](const std::string& line, std::size_t n) {
      const std::vector<std::string> f = vb::Split(line, ";");
      const std::string where = "Linha " + std::to_string(n) + ": ";
      // Has to come before f[0] is read, since splitting an empty line may give no fields at all.
      if (vb::Trim(line).empty()) throw std::runtime_error(where + "a linha está em branco.");
      // The map is keyed by upper-case code, so "ab1" finds "AB1". Standing before the field
      // count, this test also lets a heading or a short line with an unknown code pass without an
      // error.
      if (products.find(vb::UCase(f[0])) == products.end()) return;
      if (f.size() < 6)
        throw std::runtime_error(where +
                                 "a linha deve conter os campos Código, Quantidade, Preço, %IPI, "
                                 "%ICMS e Data de Entrega.");
      const std::optional<vb::DateTime> date = vb::parse_date(vb::Trim(f[5]));
      if (!date) throw std::runtime_error(where + "a data de entrega " + f[5] + " é inválida.");
      // Values in braces are evaluated from left to right, so with several bad numbers in a line
      // the left-most one is reported. The currency sign is removed from the price before it is
      // read.
      items.push_back({f[0], number_of(f[1], kQuantity, n, 2),
                       number_of(vb::Replace(f[2], "R$", ""), kPrice, n, 3),
                       number_of(f[3], kIpi, n, 4), number_of(f[4], kIcms, n, 5), *date});
    });
  } catch (const std::exception& e) {
    // The busy state ends before the message opens. No row has been added yet, so returning false
    // just discards the lines collected so far.
    busy.end();
    ui::MsgBox(std::string(kImportErrors) + "\r\n\r\n" + e.what(), ui::vbOKOnly | ui::vbCritical,
               core::kAppTitle);
    return false;
  }
  // Decides once for all rows whether the product column shows the alias or the description.
  const bool alias = vb::Trim(Marn_Generic::GetSetting("BUYO_PROD_ALIA")) == "1";
  for (const ItemLine& l : items) {
    // at() finds every code, because only lines whose upper-case code is in the map were kept.
    const es::Product& p = products.at(vb::UCase(l.code));
    const vb::Variant date(l.delivery);
    Cls_CodeJock_Report row;
    row.AddItem(c::Codigo, vb::Variant(l.code));
    row.AddItem(c::Produto, vb::Variant(alias ? p.alia : p.desc));
    row.AddItem(c::Qtde, vb::Variant(l.qty), "", "#,##0.000");
    row.AddItem(c::Recebido, vb::Variant(0.0), "", "#0.000");
    row.AddItem(c::Cancelado, vb::Variant(0.0), "", "#0.000");
    row.AddItem(c::UN, vb::Variant(vb::Trim(p.unit)));
    row.AddItem(c::UnitarioBruto, vb::Variant(l.price), "", "#,##0.000000");
    row.AddItem(c::Desconto, vb::Variant(0.0), "", "Standard");
    // An imported item has no discount, so gross and net unit price are the same: 10 pieces at
    // 2.50 give 2.50 in both columns and a subtotal of 25.00.
    row.AddItem(c::Unitario, vb::Variant(l.price), "", "#,##0.000000");
    row.AddItem(c::SubTotal, vb::Variant(l.price * l.qty), "", "Standard");
    row.AddItem(c::NCM, vb::Variant(p.ncm));
    row.AddItem(c::IPI, vb::Variant(l.ipi), "", "Standard");
    row.AddItem(c::ICMS, vb::Variant(l.icms), "", "Standard");
    for (int col : {c::RedICMS, c::MVA, c::BaseST, c::ValorST})
      row.AddItem(static_cast<short>(col), vb::Variant(0.0), "", "Standard");
    // The product passes through text with six decimals and becomes a Currency with two: 3 at 1.25
    // gives "3.750000" and then 3.75.
    row.AddItem(c::Total,
                vb::Variant(vb::Currency::from_double(
                    Marn_Generic::SqlNumberValue(vb::Variant(std::to_string(l.price * l.qty)), 2))),
                "", "Currency");
    // The file brings one date, so the current and original delivery dates, ours and the
    // supplier's, all start out equal.
    for (int col : {c::Entrega, c::EntregaOriginal, c::EntregaForn, c::EntregaFornOriginal})
      row.AddItem(static_cast<short>(col), date, "", "dd/MM/yyyy");
    row.AddItem(c::Peso, vb::Variant(0.0), "", "#,##0.000###");
    // Imported items enter as ESTOQUE, so the sales-order check in ValuesValidation, which looks
    // for VENDA, does not apply to them unless the type is changed.
    row.AddItem(c::Tipo, vb::Variant(2), "ESTOQUE");
    row.AddItem(c::DocumentoAtendido, vb::Variant(std::string()));
    row.AddItem(c::NumParte, vb::Variant(std::string()));
    row.AddItem(c::ProdKey, vb::Variant(p.key));
    for (int col : {c::ItemKey, c::QuotItem, c::IndicadorRef, c::Requisicao})
      row.AddItem(static_cast<short>(col), vb::Variant(std::string()));
    row.AddItem(c::PrecoInicial, vb::Variant(0.0), "", "#,##0.000000");
    // The row reaches the grid only here, once all its cells are in place.
    row.UpdateItem(rptItens);
  }
  Formata_Grid_Itens(false);
  // Formatting and totals run once after the loop, so they cover the rows already in the grid as
  // well as the imported ones.
  CalculaTotal();
  busy.end();
  ui::MsgBox("Importação concluída.", ui::vbOKOnly | ui::vbInformation, core::kAppTitle);
  return true;
}

}  // namespace purchasing
