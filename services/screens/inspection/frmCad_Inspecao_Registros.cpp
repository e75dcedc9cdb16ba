/*
 * Runs three registers from one form class: each constructor at the end supplies a table, its
 * columns and its captions, and an optional column given as null takes its field off the screen
 * and out of reading and writing. A stored row reaches the boxes through show(), values() turns
 * the boxes back into columns, and VoqSave() inserts or updates according to whether sCurrentKey
 * is empty. For the product, the user types a code while the row stores a key, and
 * perProduto_Search() links the two.
 */
#include "services/screens/inspection/frmCad_Inspecao_Registros.h"

#include "core/data/marn_generic_error.h"
#include "core/data/recordset_fields.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/text/voq_proc_text.h"
#include "forms/screens/masterdata/register_reports.h"
#include "forms/screens/search/Cls_Search_Product.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/placement.h"
#include "platform/vb/strings.h"
#include "services/inspection/register_store.h"
#include "services/orders/os_document_store.h"

namespace services::inspection {

// The base class is built before reg_, so its options come from the argument. reg_ has to be a
// copy: the derived constructors pass a temporary, while the other methods need the settings as
// long as the form lives.
InspectionRegisterForm::InspectionRegisterForm(const InspectionRegister& reg)
    : registers::SimpleRegisterForm(
          reg.form, {reg.form.table, reg.form.find_key, registers::KeyScope::Code, 3, {}}),
      reg_(reg) {
  txtCode.SetTag("FMUN");
  txtCode.SetMaxLength(3);
  txtDesc.SetTag("LMRO");
  txtDesc.SetMaxLength(60);
  txtUnidade.SetTag("LMR");
  txtUnidade.SetMaxLength(2);
  txtMemo.SetTag("LMR");
  txtMemo.SetMaxLength(60);
  txtMemo.SetMultiLine(true);
  // Locked while browsing like the other fields; a new record starts without a product.
  perProduto.SetTag("L");
  perProduto.SetCodeWidth(22);
  perProduto.Search = [this](std::string& key, bool& found, int mode) {
    perProduto_Search(key, found, mode);
  };
  cmdClose.Click = [this] { cmdClose_Click(); };
  ui::Placement form(*this);
  form.wide(tlbToolBar).field("Código:", txtCode).field(reg.desc_label, txtDesc);
  if (reg.unit_column != nullptr)
    form.field("Unidade de Medida:", txtUnidade);
  else
    txtUnidade.SetVisible(false);
  if (reg.product_column != nullptr)
    form.field("Produto vinculado ao Agente:", perProduto);
  else
    perProduto.SetVisible(false);
  form.field(reg.memo_label, txtMemo).buttons({cmdClose});
}

// values() takes whatever product the field holds, so one left from an earlier record would be
// stored with the new one.
void InspectionRegisterForm::reset_untagged() { perProduto.ClearField(); }

void InspectionRegisterForm::perProduto_Search(std::string& key, bool& found, int mode) {
  namespace ds = services::document_store;
  db::Connection& c = Session().Connection();
  found = false;
  ds::ProductInfo p;
  if (mode == ui::kLookupSearch) {
    Cls_Search_Product search;
    // Cancelling, or choosing nothing, leaves the field and key as they were, with found already
    // false.
    if (!search.ShowSearch(false, false, true, true) || search.ProductKey().empty()) return;
    p = ds::product_by_key(c, search.ProductKey());
    if (p.found) perProduto.SetCode(p.code);
  } else {
    p = ds::product_by_code(c, vb::Trim(perProduto.Code()));
  }
  // An unknown code empties description and key but leaves the typed code in place; values() then
  // stores null for the product.
  perProduto.SetDescription(p.found ? vb::Trim(p.description) : std::string());
  perProduto.SetKey(p.found ? p.key : std::string());
  key = perProduto.Key();
  found = !perProduto.Description().empty();
}

void InspectionRegisterForm::show(const db::Recordset& row) {
  txtCode.SetText(core::text_of(row, reg_.form.find_key));
  txtDesc.SetText(core::trimmed(row, reg_.name_column));
  txtMemo.SetText(core::trimmed(row, reg_.memo_column));
  if (reg_.unit_column != nullptr) txtUnidade.SetText(core::trimmed(row, reg_.unit_column));
  if (reg_.product_column != nullptr) {
    // The row holds the product's key but the field looks products up by code, so the key is first
    // turned into a code and the lookup fills in the rest.
    const std::string product = core::trimmed(row, reg_.product_column);
    const services::document_store::ProductInfo p =
        product.empty() ? services::document_store::ProductInfo{}
                        : services::document_store::product_by_key(Session().Connection(), product);
    perProduto.SetCode(p.found ? vb::Trim(p.code) : std::string());
    // A row with no product, or one that is not found, clears the field so the previous row's
    // product does not stay on screen.
    if (perProduto.Code().empty())
      perProduto.ClearField();
    else
      perProduto.RaiseLookup(ui::kLookupCode);
  }
}

registers::ColumnValues InspectionRegisterForm::values(bool inserting) {
  registers::ColumnValues v;
  v.emplace_back(reg_.name_column, db::Value(vb::Trim(txtDesc.Text())));
  if (reg_.unit_column != nullptr)
    v.emplace_back(reg_.unit_column, db::Value(vb::Trim(txtUnidade.Text())));
  v.emplace_back(reg_.memo_column, db::Value(vb::Trim(txtMemo.Text())));
  // The product the field shows; none when it found no product.
  if (reg_.product_column != nullptr)
    v.emplace_back(reg_.product_column, perProduto.Description().empty() || perProduto.Key().empty()
                                            ? db::Value::null()
                                            : db::Value(perProduto.Key()));
  // A new check is asked in both inspections until the profiles say otherwise.
  if (inserting && reg_.new_row_flags != nullptr) {
    // new_row_flags is only tested for null; the columns are named here. An update leaves both
    // out, so values set since the insert are kept.
    v.emplace_back("chvr_uso_extintor", db::Value(1));
    v.emplace_back("chvr_uso_cilindro", db::Value(1));
  }
  return v;
}

std::vector<std::string> InspectionRegisterForm::invalid_fields() {
  std::vector<std::string> invalid;
  const std::string code = vb::Trim(txtCode.Text());
  // With numeric_code set, "A12" is refused and "012" passes; without it both pass.
  if (code.empty() || (reg_.numeric_code && !Voq_Proc::IsNumber(db::Value(code))))
    invalid.emplace_back("Código");
  const std::string name = vb::Trim(txtDesc.Text());
  // An empty name is reported without asking the database. Otherwise sCurrentKey goes along to
  // tell the record being edited from another of the same name; it is empty for a new record.
  if (name.empty())
    invalid.emplace_back(reg_.name_caption);
  else if (name_taken(Session().Connection(), reg_.form.table, reg_.form.find_key, reg_.name_column,
                      name, sCurrentKey))
    invalid.emplace_back(std::string(reg_.name_caption) + " repetido.");
  return invalid;
}

bool InspectionRegisterForm::VoqSave() {
  // Another workstation may store the same code or name between the check and the save: the
  // key and the unique index refuse it, and the user is told which.
  try {
    if (!sCurrentKey.empty()) return store().update(sCurrentKey, values(false));
    const std::string key = store().key_of(code_box().Text());
    if (!store().insert(key, values(true))) return false;
    // Set only after the insert succeeded: a refused record keeps the key empty, so the next
    // attempt inserts again instead of updating a row that is not there.
    sCurrentKey = key;
    return true;
  } catch (const db::Error& e) {
    // 23505 is the SQLSTATE of a unique violation; other database errors go to the general
    // handler.
    if (e.sqlstate() != "23505") {
      Marn_Generic::HandleError(true, true, std::string(reg_.form.form_name) + ".VoqSave()");
      return false;
    }
    // PostgreSQL by default ends the name of a primary key constraint in _pkey and names the
    // violated constraint in its message, so that ending points to the code and anything else to
    // the name. The unique index on the name must therefore not contain _pkey.
    const bool code = e.server_message().find("_pkey") != std::string::npos;
    ui::MsgBox(code ? "Este código já foi utilizado em outro registro."
                    : std::string(reg_.name_caption) + " repetido.",
               ui::vbOKOnly | ui::vbExclamation, core::kAppTitle);
    return false;
  }
}

void InspectionRegisterForm::ReportSortFields() {
  forms::list_code_and_description(ReportForm, reg_.form.find_key, "Descrição", reg_.name_column);
}

// Here "Descrição:" labels the notes in nbrt_memo, whereas in the other two registers it labels
// the name.
frmCad_Normas_Tecnicas::frmCad_Normas_Tecnicas()
    : InspectionRegisterForm({{"frmCad_Normas_Tecnicas", "Normas Técnicas", "Normas_Tecnicas",
                               "nbrt", "nbrt_desc", "nbrt_pkey"},
                              "nbrt_desc",
                              "nbrt_memo",
                              "Nome ou Identificação da Norma",
                              "Nome/Identificação:",
                              "Descrição:",
                              true,
                              nullptr,
                              nullptr,
                              nullptr}) {}

frmCad_Tipo_Ag_Extin::frmCad_Tipo_Ag_Extin()
    : InspectionRegisterForm({{"frmCad_Tipo_Ag_Extin", "Tipos de Agente Extintor",
                               "Extin_Tipo_Agente_Extintor", "tage", "tage_desc", "tage_pkey"},
                              "tage_desc",
                              "tage_memo",
                              "Nome do Agente Extintor",
                              "Descrição:",
                              "Observações:",
                              false,
                              "tage_unidade",
                              "tage_prod_fkey",
                              nullptr}) {}

// The text "both" is not read as a value: being non-null, it makes new rows start with the two
// usage flags at 1.
frmCad_Verificacoes::frmCad_Verificacoes()
    : InspectionRegisterForm({{"frmCad_Verificacoes", "Check-List de Verificações",
                               "Check_List_Verificacoes", "chvr", "chvr_desc", "chvr_pkey"},
                              "chvr_desc",
                              "chvr_memo",
                              "Nome da Verificação",
                              "Descrição:",
                              "Observações:",
                              false,
                              nullptr,
                              nullptr,
                              "both"}) {}

}  // namespace services::inspection
