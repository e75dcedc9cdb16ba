// The fill from a supplier's NF-e staged by the connector: its items become rows with their
// staged taxes and import declarations, and its freight, insurance, expenses and discount go to
// the header. The document total stays the rows' total; a staged total that differs is shown,
// and items linked to no product are named rather than left out unseen.
#include <fmt/format.h>

#include "core/data/marn_generic_work.h"
#include "core/session/session_context.h"
#include "invoicing/manual_document/manual_document_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/manual_document/staged_nfe_store.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace manual;
using Money = vb::Currency;

namespace {

void set_text(ItemRow& row, int c, const std::string& v) { set_cell(row, c, v, v); }
std::string or_default(const std::string& staged, const std::string& fallback) {
  return staged.empty() ? fallback : staged;
}

// A staged CFOP as the grid writes it: 5102 gives 5.102.
std::string dotted_cfop(const std::string& cfop) {
  const std::string c = vb::Trim(cfop);
  // A code of fewer than four characters is returned trimmed but undotted, and an empty one stays
  // empty.
  if (c.size() < 4) return c;
  // The first character, a dot, then the last three: 5102 gives 5, a dot and 102, while 5.102,
  // already dotted, comes out unchanged.
  return c.substr(0, 1) + "." + c.substr(c.size() - 3);
}

}  // namespace

// Builds the row in two layers: item_row lays the common cells, then the staged taxes are written
// over its blanks. The shared cache only saves formatting; without one, a cache local to the call
// gives the same cells.
ItemRow frmManual_Document::staged_row(const StagedItem& s, bool moves_stock,
                                       const MovementTaxCodes& codes, CaptionCache* shared) {
  CaptionCache own;
  CaptionCache& captions = shared != nullptr ? *shared : own;
  const auto set_money = [&captions](ItemRow& row, int c, double v) {
    const CaptionCache::Amount& m = captions.money(v);
    set_cell(row, c, m.value, m.caption);
  };
  const auto set_rate = [&captions](ItemRow& row, int c, double v) {
    set_cell(row, c, v, captions.rate(v));
  };
  ItemLine l;
  l.product = s.product;
  l.code = s.code;
  l.description = s.description;
  l.unit = s.unit;
  l.ncm = s.ncm;
  l.cfop = dotted_cfop(s.cfop);
  l.quantity = s.qty;
  l.unit_price = s.unit_price;
  l.list_price = s.sell_price;
  l.moves_stock = moves_stock;
  // item_row sets every column, blank where it has nothing, so it must run before the cells below
  // are written. Its total is then replaced by one rounded to cents: 0.5 at 0.25 is 0.125 and
  // becomes 0.13.
  ItemRow row = item_row(l);
  // The total as the screen shows it: two decimals, halves away from zero.
  set_money(row, kTotal,
            vb::round_by_rule(s.qty * s.unit_price, 2, vb::RoundingRule::HalfAwayFromZero));
  set_rate(row, kICMS, s.icms_p);
  // The staged figure is the reduction, while the column holds what remains taxed: a reduction of
  // 40 gives 60, and none gives 100.
  set_rate(row, kBC, 100 - s.icms_red);
  set_money(row, kValorBCICMS, s.icms_vbc);
  set_money(row, kValorICMS, s.icms_v);
  set_rate(row, kIPI, s.ipi_p);
  set_money(row, kValorBCIPI, s.ipi_vbc);
  set_money(row, kValorIPI, s.ipi_v);
  set_rate(row, kISS, 0);
  set_text(row, kSTA, s.orig);
  // A tax code the note left empty is taken from the movement type; a staged one wins. The origin
  // above has no such fallback and is copied even when empty.
  set_text(row, kSTB, or_default(s.cst, codes.sitr));
  set_text(row, kCSOSN, or_default(s.csosn, codes.cson));
  set_text(row, kCSTIPI, or_default(s.cst_ipi, codes.csti));
  set_text(row, kCENQIPI, s.spcei);
  set_text(row, kCSTPIS, or_default(s.cst_pis, codes.cstp));
  set_text(row, kCSTCOFINS, or_default(s.cst_cofins, codes.cstc));
  set_rate(row, kPIS, s.pis_p);
  set_money(row, kValorBCPIS, s.pis_vbc);
  set_money(row, kValorPIS, s.pis_v);
  set_rate(row, kCOFINS, s.cofins_p);
  set_money(row, kValorBCCOFINS, s.cofins_vbc);
  set_money(row, kValorCOFINS, s.cofins_v);
  set_rate(row, kMVA, s.mva);
  set_money(row, kBaseST, s.st_base);
  set_money(row, kValorST, s.st);
  set_money(row, kIIBC, s.ii_vbc);
  set_money(row, kIIDA, s.ii_da);
  set_money(row, kIIIOF, s.ii_iof);
  set_money(row, kIIValor, s.ii_v);
  if (Session().DatabaseUpper() == "DERVA") set_text(row, kDescTecnica, s.xprod);
  set_money(row, kICMSDeson, s.deson);
  set_text(row, kIBSCBSCST, s.ibscbs_cst);
  set_text(row, kIBSCBSClass, s.ibscbs_class);
  set_money(row, kIBSCBSvBC, s.ibs_vbc);
  set_rate(row, kIBSCBSpUF, s.ibs_puf);
  set_money(row, kIBSCBSvUF, s.ibs_vuf);
  set_rate(row, kIBSCBSpMun, s.ibs_pmun);
  set_money(row, kIBSCBSvMun, s.ibs_vmun);
  set_rate(row, kIBSCBSpCBS, s.cbs_p);
  set_money(row, kIBSCBSvCBS, s.cbs_v);
  // The pointer is tested before Count() is called through it; an empty list leaves the row
  // without a declarations object.
  if (s.di && s.di->Count() > 0) row.objects.di = s.di;
  return row;
}

void frmManual_Document::Preencher_Nota_XML(const std::string& sIde_Id) {
  Marn_Generic::BeginWork("Preenchendo nota fiscal..");
  const std::optional<StagedNfe> nfe = read_staged_nfe(sIde_Id);
  if (!nfe) {
    Marn_Generic::EndWork();
    return;
  }
  const std::string moty = moviment_type_key();
  const std::optional<MovementType> m = movement_type(moty);
  const MovementTaxCodes codes = movement_tax_codes(moty);
  std::vector<std::string> unlinked;
  CaptionCache captions;
  for (const StagedItem& s : nfe->items) {
    // An unlinked item gets no row; its description, or prod_id when that is empty, is kept for
    // the message shown after the totals.
    if (!s.linked) {
      unlinked.push_back(s.description.empty() ? s.prod_id : s.description);
      continue;
    }
    // An unknown movement type leaves m empty, and the row then does not move stock.
    add_item_row(staged_row(s, m && m->movi_esto, codes, &captions));
  }
  // A note staged without totals leaves the header amounts as they are and skips the comparison at
  // the end.
  if (nfe->totals) {
    txtFrete.SetValue(nfe->totals->freight);
    txtInsu_Valo.SetValue(nfe->totals->insurance);
    txtDespesas_Acessorias.SetValue(nfe->totals->other);
    txtDisc_Valo.SetValue(nfe->totals->discount);
  }
  Formata_Itens();
  // document_total_ is compared below, so the recalculation must come after the rows and header
  // amounts and before that test.
  CalculaTotais(true);
  Marn_Generic::EndWork();
  if (!unlinked.empty()) {
    std::string names;
    for (const std::string& n : unlinked) names += "\r\n" + n;
    exclaim(
        "Os itens abaixo da NF-e não estão relacionados a um produto cadastrado e não foram "
        "importados:" +
        names);
  }
  if (nfe->totals) {
    // Compared as money, not as doubles, where a sum such as 0.1 + 0.2 is not equal to 0.3. Items
    // left out can cause a difference, so both messages may appear.
    const Money staged = Money::from_double(nfe->totals->total);
    if (staged != document_total_)
      exclaim(fmt::format(
          "O total da NF-e importada ({}) difere do total calculado para os itens da nota "
          "({}). O total da nota será o calculado; confira os valores dos itens.",
          currency(staged), currency(document_total_)));
  }
}

void frmManual_Document::cmdImportar_XML_Click() {
  if (!HeaderValidation()) return;
  // Without the import dialog nothing is asked and the items stay as they are.
  ManualDocumentDialogs& dialogs = manual_document_dialogs();
  if (!dialogs.xml_import) return exclaim(kDialogNotAvailable);
  if (rptItens.Records().Count() > 0) {
    if (!ask("A nota já possui itens adicionados. Se você acionar esta opção os itens serão "
             "removidos.\r\nConfirma procedimento?"))
      return;
    // The rows go before the dialog is opened, so the totals are recalculated here: if the dialog
    // returns no id, no fill follows to do it.
    Criar_Colunas_Itens();
    CalculaTotais(true);
  }
  if (const std::optional<std::string> id = dialogs.xml_import(*this)) Preencher_Nota_XML(*id);
}

}  // namespace invoicing
