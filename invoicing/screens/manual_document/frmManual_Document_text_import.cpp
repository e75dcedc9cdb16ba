// The item import from a text file of bar codes and quantities: every line whose bar code names
// a product becomes a row valued by the chosen source and taxed by the invoice model; the
// products are read in one query and the grid is filled once. Unknown bar codes are counted and
// named in the closing message.
#include <fmt/format.h>

#include "core/data/marn_generic_work.h"
#include "core/screens/dialogs/frmGeneric_Combo.h"
#include "core/screens/forms/form_instances.h"
#include "core/session/session_context.h"
#include "core/text/marn_generic_validators.h"
#include "core/text/strict_reader.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "platform/ui/desktop.h"
#include "platform/ui/form_registry.h"
#include "platform/vb/error.h"
#include "platform/vb/strings.h"
#include "stock/inventory/count_import.h"

namespace invoicing {

using namespace manual;
using Money = vb::Currency;

namespace {

// The bar code of a line: layout 1 has it in characters 1 to 30 (the quantity in the last
// five), layout 2 in 11 to 40 (the quantity in 55 to 69), as the data collector writes them.
std::string code_of(const std::string& line, int layout) {
  return vb::Trim(layout == 2 ? vb::Mid(line, 11, 30) : vb::Left(line, 30));
}

void set_money(ItemRow& row, int c, Money v) { set_cell(row, c, v, currency(v)); }
void set_rate(ItemRow& row, int c, double v) { set_cell(row, c, v, rate_text(v)); }

}  // namespace

frmManual_Document::TextImportResult frmManual_Document::import_text_lines(
    const std::vector<std::string>& lines, int source, int layout) {
  TextImportResult result;
  // A layout the import does not know reads nothing, and says so rather than report success.
  if (layout != 1 && layout != 2) {
    result.error = fmt::format("Layout de importação desconhecido: {}.", layout);
    return result;
  }
  std::vector<std::string> codes;
  for (const std::string& line : lines) codes.push_back(code_of(line, layout));
  const std::map<std::string, ImportProduct> found = products_by_code(codes);
  const std::string company = Session().CompanyCode;
  const std::string moty = company + vb::Left(cboTipoMovimento.Text(), 4);
  const std::optional<MovementType> m = movement_type(moty);
  const bool moves = m && m->movi_esto;
  const std::string recipient = recipient_key();
  const bool final_consumer =
      !optFornecedor.Value() && customer(recipient).value_or(Party{}).final_consumer;
  const std::string branch = branch_code();
  std::vector<ItemRow> rows;
  try {
    for (std::size_t n = 0; n < lines.size(); ++n) {
      const std::string& code = codes[n];
      const auto it = found.find(vb::UCase(code));
      if (it == found.end()) {
        result.unknown.push_back(code);
        continue;
      }
      // The quantity of a line that names a product, read strictly: a decimal comma, four
      // decimals at most, never negative; a bad one refuses the whole file.
      const double qty =
          stock::inventory::read_count_line(layout == 2 ? stock::inventory::CountFile::CollectorV2
                                                        : stock::inventory::CountFile::CollectorV1,
                                            lines[n], static_cast<int>(n + 1))
              .quantity;
      const ImportProduct& p = it->second;
      const double unit = source == 0 ? p.buy_price : source == 1 ? p.sell_price : 0.0;
      fiscal::Cls_NotaFiscal doc;
      doc.Moty_Pkey(moty);
      doc.Estado_Destino(cboDeli_Stat.Text());
      doc.Pais_Destino(vb::Trim(txtDeli_Country.Text()));
      auto item = std::make_shared<fiscal::Cls_NotaFiscal_Item>(doc.Item_Document());
      item->Prod_Pkey(p.key);
      item->ICMS_Aliquota(Money::from_double(p.icms));
      item->ICMS_BaseCalculo_Aliquota(Money::from_double(p.icms_base));
      item->IPI_Aliquota(Money::from_double(p.ipi));
      item->ISS_Aliquota(Money::from_double(p.iss));
      item->Quantidade(Money::from_double(qty));
      item->Unitario(unit);
      item->Situacao_Tributaria_A(p.sit_a);
      item->Situacao_Tributaria_B(p.sit_b);
      doc.Add_Item(item);
      try {
        doc.CalculateBuffer(true, final_consumer, recipient, Money(), true, branch);
      } catch (const vb::RuntimeError& e) {
        // Without a movement type the item keeps the product's own rates.
        if (e.number() != fiscal::Cls_NotaFiscal::kErroTipoMovimento) throw;
      }
      ItemLine l;
      l.product = p.key;
      l.code = p.code;
      l.description = p.description;
      l.unit = p.unit;
      l.ncm = Marn_Generic::OnlyDigits(db::Value(p.ncm));
      l.cfop = item->CFOP();
      l.quantity = qty;
      l.unit_price = unit;
      l.moves_stock = moves;
      const Money total = Money::from_double(qty * unit);
      l.list_price = unit;  // the unit price, as every writer of the column keeps it
      ItemRow row = item_row(l);
      set_rate(row, kICMS, item->ICMS_Aliquota().to_double());
      set_rate(row, kBC, item->ICMS_BaseCalculo_Aliquota().to_double());
      set_money(row, kValorBCICMS, item->ICMS_Valor_Base());
      set_money(row, kValorICMS, item->ICMS_Valor());
      set_rate(row, kIPI, item->IPI_Aliquota().to_double());
      set_money(row, kValorBCIPI, total);
      set_money(row, kValorIPI, item->IPI_Valor());
      set_rate(row, kISS, item->ISS_Aliquota().to_double());
      set_cell(row, kSTA, item->Situacao_Tributaria_A(), item->Situacao_Tributaria_A());
      set_cell(row, kSTB, item->Situacao_Tributaria_B(), item->Situacao_Tributaria_B());
      set_cell(row, kCSOSN, vb::Trim(item->CSOSN()), vb::Trim(item->CSOSN()));
      set_cell(row, kCSTIPI, item->CST_IPI(), item->CST_IPI());
      set_cell(row, kCENQIPI, item->CENQ_IPI(), item->CENQ_IPI());
      set_cell(row, kCSTPIS, item->CST_PIS(), item->CST_PIS());
      set_cell(row, kCSTCOFINS, item->CST_COFINS(), item->CST_COFINS());
      set_rate(row, kPIS, item->PIS_Aliquota().to_double());
      set_money(row, kValorBCPIS, total);
      set_money(row, kValorPIS, item->PIS_Valor());
      set_rate(row, kCOFINS, item->COFINS_Aliquota().to_double());
      set_money(row, kValorBCCOFINS, total);
      set_money(row, kValorCOFINS, item->COFINS_Valor());
      set_rate(row, kMVA, item->IVA_Aliquota().to_double());
      set_money(row, kBaseST, item->ICMS_Valor_Base_Subst_Tributaria());
      set_money(row, kValorST, item->ICMS_Valor_Subst_Tributaria());
      set_cell(row, kDescTecnica, p.tecn, p.tecn);
      set_cell(row, kPrmoKey, p.prmo, p.prmo);
      rows.push_back(std::move(row));
      ++result.imported;
    }
  } catch (const std::exception& e) {
    // Nothing of a file with a bad line is added.
    result.error = e.what();
    result.imported = 0;
    result.unknown.clear();
    rows.clear();
  }
  for (const ItemRow& row : rows) add_item_row(row);
  rptItens.Populate();
  return result;
}

void frmManual_Document::Importar_Itens_TXT(const std::string& path, int layout) {
  Forms().unload<frmGeneric_Combo>();
  frmGeneric_Combo& choice = Forms().get<frmGeneric_Combo>();
  choice.SetCaption("Valor Unitário do Item");
  choice.panMessage.SetCaption("Informe qual parâmetro deve ser utilizado para valorizar o item.");
  choice.Permitir_Vazio(false);
  for (const char* e : {"Custo de Reposição", "Preço de Venda", "Manter Zerado"})
    choice.cboGeneric.AddItem(e);
  Marn_Generic::EndWork();
  choice.ShowModal();
  if (!choice.Sucess()) {
    Forms().unload<frmGeneric_Combo>();
    return;
  }
  const int source = choice.cboGeneric.ListIndex();
  Forms().unload<frmGeneric_Combo>();
  Marn_Generic::BeginWork("Importando...");
  TextImportResult r;
  try {
    // Measured against the limit of imported files, then read a line at a time.
    r = import_text_lines(core::read_import_lines(path, "CP1252"), source, layout);
  } catch (const std::exception& e) {
    r.error = e.what();
  }
  Marn_Generic::EndWork();
  if (!r.error.empty()) {
    ui::MsgBox("Ocorreram erros durante tentativa de importação!\r\n\r\n" + r.error,
               ui::vbOKOnly | ui::vbCritical, core::kAppTitle);
    return;
  }
  if (r.unknown.empty()) {
    ui::MsgBox("Importação efetuada com sucesso!", ui::vbOKOnly | ui::vbInformation,
               core::kAppTitle);
    return;
  }
  std::string listed;
  for (const std::string& code : r.unknown) listed += (listed.empty() ? "" : ", ") + code;
  exclaim(
      fmt::format("Importação efetuada com ressalvas!\r\n\r\nDo total de {} produtos, {} não foram "
                  "localizados no sistema e não foram importados.\r\n\r\nNão localizados: {}",
                  r.imported + static_cast<long>(r.unknown.size()), r.unknown.size(), listed));
}

void frmManual_Document::cmdImportar_TXT_Click() {
  cdlDialog.SetFileName("");
  cdlDialog.SetDialogTitle("Selecione o TXT de Itens");
  cdlDialog.ShowOpen();
  const std::string path = vb::Trim(cdlDialog.FileName());
  if (path.empty()) return;
  if (!ask("Confirma a importação do arquivo?")) return;
  Marn_Generic::BeginWork("Importando arquivo...");
  Importar_Itens_TXT(path);
  Formata_Itens();
  CalculaTotais(true);
  Marn_Generic::EndWork();
}

}  // namespace invoicing
