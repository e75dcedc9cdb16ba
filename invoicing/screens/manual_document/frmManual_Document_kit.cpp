// The kit explosion of the manual document: the selected kit row is replaced by the components
// of its technical sheet, priced, taxed and flagged as the kit dialog's choices say, and the
// document is recomputed. Components the product register lacks are named, never passed over
// as a success.
#include "core/data/marn_generic_sql.h"
#include "core/forms/mod_general_trevandolio_forms_data.h"
#include "core/session/session_context.h"
#include "invoicing/manual_dialogs/kit/kit_store.h"
#include "invoicing/manual_document/manual_document_ui.h"
#include "invoicing/screens/manual_document/frmManual_Document.h"
#include "invoicing/screens/manual_document/item_rows.h"
#include "invoicing/screens/manual_document/manual_document_hooks.h"
#include "platform/ui/busy_pointer.h"
#include "platform/vb/rounding.h"
#include "platform/vb/strings.h"

namespace invoicing {

using namespace manual;

namespace {

// Turns the selected kit row into rows for its components. cmdExplodir_Click gathers presets from
// the movement type and the row, gets the user's choices from the dialog hook and passes them on
// with the row's tag. Explodir_Estrutura expands the sheet, looks the components up in the
// register and builds each row through unit_price and component_row. It reports back how many rows
// it added and which keys were missing, and the click handler chooses its message from these two
// and decides whether the grid and totals need refreshing.
constexpr const char* kNothingToExplode =
    "Não foi possível determinar os itens que compõem este produto. Verifique a ficha técnica "
    "do mesmo e tente novamente.";

// The form in which products and note prices are looked up and listed rows compared: " ab1 "
// becomes "AB1". Any map searched with it must hold its keys in the same form.
std::string key_of(const std::string& product) { return vb::UCase(vb::Trim(product)); }

void zero_rate(ItemRow& row, int column) { set_cell(row, column, 0.0, "0%"); }
void zero_money(ItemRow& row, int column) {
  set_cell(row, column, vb::Currency(), currency(vb::Currency()));
}
// A register rate cut to two decimals, shown in the standard format.
void register_rate(ItemRow& row, int column, const std::optional<double>& rate) {
  // Cuts instead of rounding: 17.999 becomes 17.99, not 18.00. A rate absent from the register
  // counts as 0.
  const double cut = vb::truncate_to(rate.value_or(0), 2);
  set_cell(row, column, cut, rate_text(cut));
}

// Chooses the price by the source picked in the dialog. A component that the chosen inbound note
// does not list falls back to the register's selling price instead of failing.
vb::Currency unit_price(const std::string& source, const Cls_Boom_List& component,
                        const kit::KitProduct& product,
                        const std::map<std::string, vb::Currency>& note_prices) {
  if (source == kit::kPriceRegister) return product.sell_price;
  if (source == kit::kPriceSheet) return component.Unitario;
  if (source == kit::kPriceNote) {
    const auto found = note_prices.find(key_of(component.Prod_Pkey));
    return found != note_prices.end() ? found->second : product.sell_price;
  }
  return vb::Currency();  // "MANTER ZERADO" and any other choice
}

ItemRow component_row(const std::string& key, double quantity, vb::Currency price,
                      const kit::KitProduct& p, const frmManual_Document::KitChoices& c) {
  ItemLine line;
  line.product = key;
  line.code = p.bar_code;
  line.description = p.description;
  line.unit = p.unit;
  line.ncm = p.ncm;
  line.cfop = c.cfop;
  line.quantity = quantity;
  line.unit_price = price.to_double();
  line.list_price = price.to_double();  // the unit list price, as every writer keeps it
  ItemRow row = item_row(line);
  // Overwrites the cell from item_row with the Currency value itself. The format shows at least
  // four decimals and up to ten, so 12.5 appears as 12.5000.
  set_cell(row, kUnitario, price, vb::Format(vb::Variant(price), "###,###,##0.0000######"));
  if (c.register_taxes) {
    register_rate(row, kICMS, p.icms);
    register_rate(row, kBC, p.icms_base);
    register_rate(row, kIPI, p.ipi);
    register_rate(row, kISS, p.iss);
    register_rate(row, kPIS, p.pis);
    register_rate(row, kCOFINS, p.cofins);
  } else {
    for (int column : {kICMS, kBC, kIPI, kISS, kPIS, kCOFINS}) zero_rate(row, column);
  }
  // The amounts start at zero even when the register's rates were taken above. They are not
  // derived here; the click handler runs CalculaTotais once all rows are in the grid.
  for (int column :
       {kValorBCICMS,   kValorICMS,   kValorBCIPI,  kValorIPI,   kValorBCPIS, kValorPIS,
        kValorBCCOFINS, kValorCOFINS, kBaseST,      kValorST,    kIIBC,       kIIDA,
        kIIIOF,         kIIValor,     kIIAduaneiro, kISSQNFonte, kPISFonte,   kCOFINSFonte,
        kCSLLFonte,     kICMSDeson,   kIBSCBSvBC,   kIBSCBSvUF,  kIBSCBSvMun, kIBSCBSvCBS})
    zero_money(row, column);
  for (int column : {kMVA, kPISFontePerc, kCOFINSFontePerc, kCSLLFontePerc}) zero_rate(row, column);
  for (int column : {kIBSCBSpUF, kIBSCBSpMun, kIBSCBSpCBS})
    set_cell(row, column, 0.0, rate_text(0));
  const auto text = [&row](int column, const std::string& v) { set_cell(row, column, v, v); };
  text(kSTA, p.origin);
  text(kSTB, p.situation);
  // A tax situation chosen in the dialog applies to every component; left blank, each keeps its
  // own from the register. The PIS and COFINS codes below follow the same rule.
  text(kCSTIPI, c.cst_ipi.empty() ? p.cst_ipi : c.cst_ipi);
  text(kCENQIPI, p.ipi_framework);
  text(kCSTPIS, c.cst_pis.empty() ? p.cst_pis : c.cst_pis);
  text(kCSTCOFINS, c.cst_cofins.empty() ? p.cst_cofins : c.cst_cofins);
  text(kDescTecnica, p.technical);
  text(kPrmoKey, p.sheet);
  set_cell(row, kSomaNota, c.in_total ? 1 : 2, c.in_total ? "SIM" : "NÃO");
  // Three outcomes: true stores 1, false stores 2, and no choice leaves the cell empty, which
  // differs from NÃO.
  if (c.moves_stock)
    set_cell(row, kMovEstoque, *c.moves_stock ? 1 : 2, *c.moves_stock ? "SIM" : "NÃO");
  else
    set_cell(row, kMovEstoque, std::string(), "");
  set_cell(row, kDI, std::string(), "NÃO");
  return row;
}

}  // namespace

// The objects go first because the tag has to be read while the record still exists. Afterwards
// the index refers to the following row, and the grid is not refreshed here.
void frmManual_Document::remove_item_record(int index) {
  row_objects_.erase(rptItens.Records().Record(index).Tag().to_long());
  rptItens.Records().RemoveAt(index);
}

frmManual_Document::KitExplosion frmManual_Document::Explodir_Estrutura(long kit_tag,
                                                                        const KitChoices& c) {
  KitExplosion done;
  const auto index_of = [this](const std::function<bool(const ui::ReportRecord&)>& match) {
    for (int r = 0; r < rptItens.Records().Count(); ++r)
      if (match(rptItens.Records().Record(r))) return r;
    return -1;
  };
  const auto is_kit = [kit_tag](const ui::ReportRecord& r) { return r.Tag().to_long() == kit_tag; };
  const int kit_index = index_of(is_kit);
  // The kit row may be gone by now. Returning with nothing added and nothing missing makes the
  // click handler report that there is nothing to explode.
  if (kit_index < 0) return done;
  const ui::ReportRecord& kit = rptItens.Records().Record(kit_index);
  std::vector<Cls_Boom_List> components;
  mod_General_Trevandolio::ExplodeProductKit(
      components, vb::Trim(kit.Item(kProdPkey).Value().text_or_empty()), "",
      number_of(kit.Item(kQtde).Value()), 1, c.type_filter, c.force_phantom);
  std::vector<std::string> keys;
  for (const Cls_Boom_List& component : components) keys.push_back(component.Prod_Pkey);
  const std::map<std::string, kit::KitProduct> products = kit::kit_products(keys);
  // A missing key is listed as often as the sheet names it, which keeps the two sizes comparable
  // below. They are also equal when the sheet gives no components at all, so that case too returns
  // before the kit row is removed.
  for (const Cls_Boom_List& component : components)
    if (!products.count(key_of(component.Prod_Pkey))) done.missing.push_back(component.Prod_Pkey);
  // Nothing to put in the kit's place: the list stays as it was.
  if (done.missing.size() == components.size()) return done;
  const std::map<std::string, vb::Currency> note_prices =
      c.price_source == kit::kPriceNote ? kit::inbound_prices(c.inbound_note, keys)
                                        : std::map<std::string, vb::Currency>();
  // From here on the kit reference must not be used, as its record may be gone. Positions shift as
  // well, which is why the loop searches again for every component.
  if (!c.keep_kit) remove_item_record(kit_index);
  for (const Cls_Boom_List& component : components) {
    const auto product = products.find(key_of(component.Prod_Pkey));
    if (product == products.end()) continue;
    double quantity = component.Qtde;
    // A component already listed (the kit row aside) gives way to the new row; with the sum
    // chosen its quantity joins the new row's.
    const int listed = index_of([&](const ui::ReportRecord& r) {
      // Rows added earlier in this loop count as listed too, so with the sum chosen a component
      // named twice in the sheet ends up as one row. For example, 3 already listed and 2 from the
      // sheet give a row of 5.
      return !is_kit(r) && key_of(r.Item(kProdPkey).Value().text_or_empty()) == product->first;
    });
    if (listed >= 0) {
      if (c.sum_repeated)
        quantity += number_of(rptItens.Records().Record(listed).Item(kQtde).Value());
      // Only after its quantity has been read above.
      remove_item_record(listed);
    }
    add_item_row(component_row(vb::Trim(component.Prod_Pkey), quantity,
                               unit_price(c.price_source, component, product->second, note_prices),
                               product->second, c));
    ++done.added;
  }
  return done;
}

void frmManual_Document::cmdExplodir_Click() {
  ui::ReportSelectedRows& selected = rptItens.SelectedRows();
  ui::ReportRecord* record = selected.Count() > 0 ? selected.Row(0).Record() : nullptr;
  if (record == nullptr) return exclaim("Selecione um produto primeiro!");
  ManualDocumentDialogs& dialogs = manual_document_dialogs();
  if (!dialogs.explode_kit) return exclaim(kDialogNotAvailable);
  KitPresets presets;
  const std::optional<kit::KitMovementDefaults> defaults =
      kit::movement_defaults(moviment_type_key());
  presets.cfop = defaults ? defaults->cfop : std::string();
  // The movement type's CFOP comes first; the kit row's own is used when that is empty or there
  // are no defaults.
  if (presets.cfop.empty()) presets.cfop = vb::Trim(record->Item(kCFOP).Value().text_or_empty());
  // Mode 0 takes the default both as the choice and as whether it can be edited. Modes 1 and 2
  // preset no and yes and leave the enabled state alone; other modes, or none, change nothing.
  if (defaults && defaults->stock_mode) {
    switch (*defaults->stock_mode) {
      case 0:
        presets.moves_stock = defaults->moves_stock;
        presets.stock_enabled = defaults->moves_stock;
        break;
      case 1:
      case 2:
        presets.moves_stock = *defaults->stock_mode == 2;
        break;
      default:
        break;
    }
  }
  if (optCliente.Value()) presets.cust_pkey = recipient_key();
  if (optFornecedor.Value()) presets.dist_pkey = recipient_key();
  // Read before the dialog opens, so that the row can be found afterwards without relying on the
  // record pointer or its position.
  const long tag = record->Tag().to_long();
  const std::optional<KitChoices> choices = dialogs.explode_kit(*this, presets);
  if (!choices) return;
  KitExplosion done;
  {
    // The inner block ends the busy pointer before any of the messages below appears.
    const ui::BusyPointer busy;
    done = Explodir_Estrutura(tag, *choices);
  }
  // Nothing added and nothing missing means no components or no kit row. With keys missing and
  // nothing added the list is untouched, so both cases return before the refresh.
  if (done.added == 0 && done.missing.empty()) return exclaim(kNothingToExplode);
  const std::string missing = vb::Join(done.missing, ", ");
  if (done.added == 0)
    return exclaim("Nenhum dos itens que compõem este produto consta no cadastro de produtos (" +
                   missing + "). A relação de itens não foi alterada.");
  Formata_Itens();
  CalculaTotais(true);
  if (!done.missing.empty())
    return exclaim(
        "A estrutura foi explodida, mas os itens a seguir não constam no cadastro de "
        "produtos e não foram incluídos: " +
        missing + ".");
  exclaim("Estrutura explodida com sucesso!");
}

}  // namespace invoicing
