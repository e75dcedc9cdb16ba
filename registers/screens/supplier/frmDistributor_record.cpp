// The supplier record's loading, clearing, saving, deletion and photo.
#include <filesystem>
#include <fstream>
#include <random>

#include "core/data/marn_generic_data.h"
#include "core/data/marn_generic_error.h"
#include "core/data/marn_generic_sql.h"
#include "core/data/marn_generic_transaction.h"
#include "core/screens/dialogs/frmFoto.h"
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/session_context.h"
#include "forms/screens/masterdata/mod_Cadastro.h"
#include "platform/db/connection.h"
#include "platform/db/error.h"
#include "platform/ui/busy_pointer.h"
#include "platform/ui/constants.h"
#include "platform/ui/desktop.h"
#include "platform/ui/keyed_entries.h"
#include "platform/vb/format.h"
#include "platform/vb/strings.h"
#include "registers/screens/supplier/frmDistributor.h"
#include "registers/supplier/Cls_Distributor.h"
#include "registers/supplier/supplier_checks.h"
#include "registers/supplier/supplier_store.h"
#include "security/rights/record_rights.h"

namespace fs = std::filesystem;

namespace registers {

namespace {

namespace store = supplier_record;

// Names the save for the transaction and for its error messages, so both show the same origin.
constexpr const char* kSaveSource = "frmDistributor.Save_Distributor()";
// This and kDeleteRight are the right numbers CheckFormAccess expects for inserting and deleting.
constexpr int kInsertRight = 0;
constexpr int kDeleteRight = 3;
constexpr const char* kSupplierGoneText =
    "O fornecedor não existe mais no cadastro: foi excluído por outro usuário enquanto era "
    "alterado.";
constexpr const char* kBadPicture =
    "Não foi possível carregar a imagem. Certifique-se de que ela é uma imagem válida do tipo "
    "BMP ou JPG.";
constexpr ui::Color kButtonFace = ui::RGB(240, 240, 240);

// Column as trimmed text, with NULL as an empty string, so the loading code needs no test for each
// field.
std::string text(const store::SupplierRow& row, const char* column) {
  return vb::Trim(row[column].is_null() ? std::string() : row[column].text_or_empty());
}

// Goes through SqlNumber's text form, asking for two decimals. std::stod throws on text that holds
// no number, so this relies on SqlNumber giving a numeric text.
double number(const store::SupplierRow& row, const char* column) {
  return std::stod(Marn_Generic::SqlNumber(row[column], 2));
}

std::string stamp(const db::Value& value) {
  return value.is_null() || value.is_empty() ? std::string()
                                             : vb::Format(value, "dd/MM/yyyy hh:mm:ss");
}

// Chooses the entry whose key equals the trimmed value; `none` when no entry has it.
void choose_by_key(ui::ComboBox& list, const std::string& value, int none) {
  // An empty value is not searched for but goes straight to `none`, so it cannot match an entry
  // that has an empty key.
  const int found = value.empty() ? -1 : ui::find_key(list, value);
  list.SetListIndex(found >= 0 ? found : none);
}

// The chosen entry's key after the empty first entry, or NULL.
db::Value key_after_empty(const ui::ComboBox& list) {
  // Index 0 is the empty entry and -1 no choice; both give NULL, so no empty string reaches a
  // foreign key column.
  const std::string key = vb::Trim(ui::selected_key(list));
  return list.ListIndex() > 0 && !key.empty() ? db::Value(key) : db::Value::null();
}

db::Value date_of(const ui::DatePicker& picker) {
  const auto value = picker.Value();
  return value ? db::Value(*value) : db::Value::null();
}

// Only makes up a name in the temporary folder; the file itself is created when the photo is
// written to it. The random number keeps several windows or sessions from sharing one name.
std::string temp_photo_file() {
  std::random_device seed;
  std::mt19937_64 random(seed());
  return (fs::temp_directory_path() / ("voqmarn-fornecedor-" + std::to_string(random()) + ".tmp"))
      .string();
}

}  // namespace

// Reads the supplier and fills the whole window from it, ending in viewing mode. The row is read
// before anything is changed, so an unknown key returns false and leaves the window as it was.
bool frmDistributor::VoqLoad(const std::string& key) {
  ui::BusyPointer busy;
  ui::DoEvents();
  const std::optional<store::SupplierRow> found = store::read_supplier(key);
  if (!found) return false;
  const store::SupplierRow& r = *found;
  // Loading mode is held while the fields are filled and gives way to viewing mode only at the
  // end, so handlers that check the mode do not take these changes for the user's.
  Set_Edit_Mode(kModeLoading);
  // Set before the photo is shown, since show_photo reads it by sDistKey.
  sDistKey = key;
  Clear_History();
  txtCodigo.SetText(r["dist_code"].text_or_empty());
  // The Tag keeps the stored code as the starting point of the code navigation, whatever is typed
  // in the box later.
  txtCodigo.SetTag(r["dist_code"].text_or_empty());
  txtDescricao.SetText(text(r, "dist_desc"));
  txtDescricao.SetTag(text(r, "dist_desc"));
  txtFantasia.SetText(text(r, "dist_alia"));
  panData_Criacao.SetCaption(stamp(r["dist_regi_date"]));
  panData_Atualizacao.SetCaption(stamp(r["dist_upda_date"]));
  panUsuario_Atualizacao.SetCaption(r.user_name);
  txtEndereco.SetText(text(r, "dist_adrr"));
  txtNumero.SetText(text(r, "dist_numb"));
  txtComplemento.SetText(text(r, "dist_comp"));
  Voq_Proc::SetMaskText(txtCEP, text(r, "dist_zip"));
  txtBairro.SetText(text(r, "dist_neib"));
  txtCidade.SetText(text(r, "dist_city"));
  const std::string uf = vb::UCase(text(r, "dist_stat"));
  // The state is matched by the first two characters of each entry, ignoring case. An unknown or
  // empty state leaves the list without a choice, whereas select_state would fall back to the
  // first entry.
  int uf_index = -1;
  for (int i = 0; i < cboUF.ListCount() && !uf.empty(); ++i)
    if (vb::UCase(vb::Left(cboUF.List(i), 2)) == uf) {
      uf_index = i;
      break;
    }
  cboUF.SetListIndex(uf_index);
  txtPais.SetText(text(r, "dist_coun"));
  // NULL becomes -1, which is neither kind of person, so both options end up off. The kind is
  // settled before the documents because the next lines look at the document's mask.
  const long person = r["dist_is___ente"].is_null() ? -1 : r["dist_is___ente"].to_long();
  if (person == 0) {
    optPessoa_Fisica.SetValue(true);
    optPessoa_Fisica_Click();
  } else if (person == 1) {
    optPessoa_Juridica.SetValue(true);
    optPessoa_Juridica_Click();
  } else {
    optPessoa_Fisica.SetValue(false);
    optPessoa_Juridica.SetValue(false);
  }
  Voq_Proc::SetMaskText(txtDocu_01, text(r, "dist_docu_01"));
  if (txtDocu_01.Mask().empty()) txtDocu_01.SetText(text(r, "dist_docu_01"));
  txtDocu_02.SetText(text(r, "dist_docu_02"));
  txtDocu_03.SetText(text(r, "dist_docu_03"));
  txtSuframa.SetText(text(r, "dist_suframa"));
  txtTelefone.SetText(text(r, "dist_phon"));
  txtFax.SetText(text(r, "dist_fax"));
  txtCelular.SetText(text(r, "dist_celular"));
  txtSite.SetText(text(r, "dist_inet_addr"));
  txtEmail.SetText(text(r, "dist_inet_mail"));
  txtNFE_Email.SetText(text(r, "dist_nfe_mail"));
  // The status before the type: the type marks the mandatory fields by the status shown.
  choose_by_key(cboSituacao, text(r, "dist_status"), 0);
  txtMemo.SetText(text(r, "dist_memo"));
  txtMemo_PC.SetText(text(r, "dist_memo_pedido"));
  choose_by_key(cboRamo, text(r, "dist_ramo_fkey"), 0);
  choose_by_key(cboTipoFornecedor, text(r, "dist_dity_fkey"), -1);
  choose_by_key(cboSituacao_Fornecimento, text(r, "dist_sitfo_id"), 0);
  choose_by_key(cboCondPagto, text(r, "dist_tall_fkey"), 0);
  // The stored criticality is the index of the list entry itself. With four entries 0 to 3 are
  // valid; a stored 4 brings the warning and shows entry 0, which a later save would then store.
  const db::Value level = r["dist_criticidade"];
  if (level.is_null()) {
    cboCriticidade.SetListIndex(0);
  } else if (level.to_long() < 0 || level.to_long() > cboCriticidade.ListCount() - 1) {
    ui::MsgBox("Atenção, criticidade não encontrada: " + level.to_text(), ui::vbExclamation,
               kTitle);
    cboCriticidade.SetListIndex(0);
  } else {
    cboCriticidade.SetListIndex(static_cast<int>(level.to_long()));
  }
  txtAliquota_ICMS.SetValue(number(r, "dist_icms_padrao"));
  txtAliquota_IPI.SetValue(number(r, "dist_ipi_padrao"));
  txtLeadTime.SetValue(number(r, "dist_lead_time"));
  txtGain_Perc_1.SetValue(number(r, "dist_gain_perc_1"));
  txtGain_Perc_2.SetValue(number(r, "dist_gain_perc_2"));
  txtGain_Perc_3.SetValue(number(r, "dist_gain_perc_3"));
  txtFrete_Perc.SetValue(number(r, "dist_buyo_frete_perc"));
  chkSimples.SetValue(
      !r["dist_simples_nacional"].is_null() && r["dist_simples_nacional"].to_long() != 0 ? 1 : 0);
  txtContaContabil.SetText(text(r, "dist_conta_contabil"));
  txtRegisro_Profissional.SetText(text(r, "dist_registro_profissional"));
  // The stored key is the company code followed by the bank's or carrier's own code. The first two
  // characters are dropped, "01001" becoming "001", and the look-up by code is raised to fill in
  // the description.
  for (auto [field, column] :
       {std::pair{&perBanco, "dist_bank_fkey"}, std::pair{&perCarrier, "dist_carr_fkey"}}) {
    const std::string k = text(r, column);
    if (k.empty()) {
      field->ClearField();
    } else {
      // substr throws when it starts beyond the end, so the start is limited to the length; a key
      // of one character gives an empty code.
      field->SetCode(k.substr(std::min<std::size_t>(2, k.size())));
      field->RaiseLookup(ui::kLookupCode);
    }
  }
  txtAgencia.SetText(text(r, "dist_agencia"));
  txtConta_Crrente.SetText(text(r, "dist_conta_corrente"));
  txtConta_Favorecido.SetText(text(r, "dist_conta_favorecido"));
  txtProfissao.SetText(text(r, "dist_profissao"));
  dtpNascimento.SetValue(r["dist_birt_date"].is_null()
                             ? std::nullopt
                             : std::optional<vb::DateTime>(r["dist_birt_date"].to_date()));
  dtpCertificado.SetValue(
      r["dist_validade_certificado"].is_null()
          ? std::nullopt
          : std::optional<vb::DateTime>(r["dist_validade_certificado"].to_date()));
  txtDesconto_Padrao.SetValue(number(r, "dist_desconto_padrao"));
  cboGrupo_Empresarial.SetText(text(r, "dist_grupo_empresarial"));
  // Remembers the seller only if the list has it. Save_Distributor compares this with the seller
  // chosen at saving, so a stored seller missing from the list is not logged as changed.
  seller_loaded_.clear();
  const std::string seller = text(r, "dist_sell_fkey");
  choose_by_key(cboVendedor, seller, 0);
  if (cboVendedor.ListIndex() > 0) seller_loaded_ = seller;
  txtCurriculo.SetText(text(r, "dist_curriculo"));
  cboMkt_Classe.SetText(text(r, "dist_mkt_classe"));
  cboTipo_Frete.SetText(text(r, "dist_tran_desc"));
  show_photo(r["dist_foto"].is_null());
  Set_Edit_Mode(kModeViewing);
  return true;
}

// Shows the stored photo from a file of its own, which lives while the picture is shown.
void frmDistributor::show_photo(bool none) {
  // The previous photo file goes first, even when this supplier has no photo, so at most one
  // temporary file belongs to the window.
  drop_photo_file();
  if (none) return;
  const std::string path = temp_photo_file();
  if (!store::load_supplier_photo(sDistKey, path)) return;
  // Noted before the picture is checked, so a file that is not a readable picture is still removed
  // by the next drop_photo_file.
  photo_file_ = path;
  if (pictures::read_picture_size(path)) imgFoto.SetPicture(path);
}

// Deletes the window's own temporary photo file and, if that is the picture shown, clears the
// picture first. photo_file_ is set only by show_photo, so a file the user picked is never deleted
// here.
void frmDistributor::drop_photo_file() {
  if (imgFoto.Picture() == photo_file_) imgFoto.SetPicture("");
  if (photo_file_.empty()) return;
  std::error_code ec;
  // The error_code form does not throw if the file is missing or locked, which matters because the
  // destructor also comes this way.
  fs::remove(photo_file_, ec);
  photo_file_.clear();
}

frmDistributor::~frmDistributor() { drop_photo_file(); }

// Every way to a new supplier, the window's own button and other windows' calls, passes the
// insert right here.
bool frmDistributor::VoqNew() {
  // Refused before anything changes, so the supplier on screen survives a refusal.
  if (!mod_Cadastro::CheckFormAccess(*this, kInsertRight)) return false;
  Set_Edit_Mode(kModeNew);
  Clear_Fields();
  // An empty key is what marks the supplier as new: Save_Distributor takes it to mean an insert.
  sDistKey.clear();
  return true;
}

// Brings the fields to their starting values for a new supplier or after a deletion. It changes
// neither sDistKey nor the edit mode; the caller sees to those.
void frmDistributor::Clear_Fields() {
  txtCodigo.SetText("");
  txtCodigo.SetTag("");
  txtDescricao.SetText("");
  txtDescricao.SetTag("");
  txtFantasia.SetText("");
  cboSituacao.SetListIndex(0);
  cboSituacao.SetListIndex(-1);
  for (ui::TextBox* t : {&txtEndereco, &txtNumero, &txtBairro, &txtComplemento, &txtCidade})
    t->SetText("");
  Voq_Proc::SetMaskText(txtCEP, "");
  cboUF.SetListIndex(0);
  txtPais.SetText(store::site_country("001"));
  Voq_Proc::SetMaskText(txtDocu_01, "");
  for (ui::TextBox* t :
       {&txtDocu_02, &txtDocu_03, &txtSuframa, &txtTelefone, &txtFax, &txtCelular, &txtEmail,
        &txtNFE_Email, &txtSite, &txtMemo, &txtMemo_PC, &txtContaContabil, &txtRegisro_Profissional,
        &txtAgencia, &txtConta_Crrente, &txtConta_Favorecido, &txtProfissao, &txtCurriculo})
    t->SetText("");
  cboRamo.SetListIndex(0);
  dtpNascimento.SetValue(std::nullopt);
  dtpCertificado.SetValue(std::nullopt);
  // The person kind stays as it was chosen; its click handler is run again so the form matches
  // that kind after the documents were emptied.
  if (optPessoa_Fisica.Value())
    optPessoa_Fisica_Click();
  else if (optPessoa_Juridica.Value())
    optPessoa_Juridica_Click();
  for (ui::NumericEdit* n : {&txtAliquota_ICMS, &txtAliquota_IPI, &txtLeadTime, &txtGain_Perc_1,
                             &txtGain_Perc_2, &txtGain_Perc_3, &txtFrete_Perc})
    n->SetValue(0);
  cboCondPagto.SetListIndex(0);
  cboSituacao_Fornecimento.SetListIndex(0);
  perBanco.ClearField();
  perCarrier.ClearField();
  cboGrupo_Empresarial.SetText("");
  cboVendedor.SetListIndex(0);
  // A new supplier names no seller of the one shown before.
  seller_loaded_.clear();
  cboTipo_Frete.SetText("");
  // A new supplier starts from the set-up values, not from the supplier shown before: no
  // type, criticality, Simples Nacional option, discount, marketing class or stamps.
  cboTipoFornecedor.SetListIndex(-1);
  cboCriticidade.SetListIndex(cboCriticidade.ListCount() > 0 ? 0 : -1);
  chkSimples.SetValue(0);
  txtDesconto_Padrao.SetValue(0);
  cboMkt_Classe.SetText("");
  for (ui::Label* l : {&panData_Criacao, &panData_Atualizacao, &panUsuario_Atualizacao})
    l->SetCaption("");
  // Nor does it carry the photo of the one shown before, on the screen or into the save.
  drop_photo_file();
  // drop_photo_file clears only the picture from its own file; this also clears one the user
  // picked. The empty Tag then means that no photo change is pending.
  imgFoto.SetPicture("");
  imgFoto.SetTag("");
  Clear_History();
}

// The code is not typed in this mode, so the box is emptied and disabled; Save_Distributor asks
// for a sequential code unless the manual option is on.
void frmDistributor::optCodigo_Sequencial_Click() {
  txtCodigo.SetBackColor(kButtonFace);
  txtCodigo.SetEnabled(false);
  txtCodigo.SetText("");
}

// Opens the code box for typing; the green background shows that a code is expected.
void frmDistributor::optCodigo_Manual_Click() {
  txtCodigo.SetBackColor(ui::RGB(192, 255, 192));
  txtCodigo.SetEnabled(true);
  txtCodigo.SetLocked(false);
}

// Puts the window's content into a map from column name to value, which Save_Distributor hands to
// the store. It is the counterpart of VoqLoad: a field added to one normally needs its line in the
// other.
void frmDistributor::collect_values(std::map<std::string, db::Value>& v) const {
  const auto trimmed = [](const std::string& s) { return db::Value(vb::Trim(s)); };
  v["dist_dity_fkey"] = cboTipoFornecedor.ListIndex() >= 0
                            ? db::Value(vb::Trim(ui::selected_key(cboTipoFornecedor)))
                            : db::Value::null();
  v["dist_desc"] = db::Value(txtDescricao.Text());
  v["dist_alia"] = db::Value(txtFantasia.Text());
  // With neither option on, the column is left out of the map altogether instead of being set to
  // NULL.
  if (optPessoa_Fisica.Value())
    v["dist_is___ente"] = db::Value(0);
  else if (optPessoa_Juridica.Value())
    v["dist_is___ente"] = db::Value(1);
  // ClipText gives the document without the mask's punctuation; without a mask the text is taken
  // as typed.
  v["dist_docu_01"] =
      trimmed(txtDocu_01.Mask().empty() ? txtDocu_01.Text() : txtDocu_01.ClipText());
  v["dist_docu_02"] = trimmed(txtDocu_02.Text());
  v["dist_docu_03"] = trimmed(txtDocu_03.Text());
  v["dist_suframa"] = trimmed(txtSuframa.Text());
  v["dist_adrr"] = trimmed(txtEndereco.Text());
  v["dist_numb"] = trimmed(txtNumero.Text());
  v["dist_comp"] = trimmed(txtComplemento.Text());
  // An untouched mask still has its fixed characters in Text, so an empty ClipText is stored as an
  // empty postal code. A filled one is stored with the mask's punctuation.
  v["dist_zip"] = trimmed(txtCEP.ClipText().empty() ? std::string() : txtCEP.Text());
  v["dist_neib"] = trimmed(txtBairro.Text());
  v["dist_city"] = trimmed(txtCidade.Text());
  v["dist_stat"] = trimmed(vb::Left(cboUF.Text(), 2));
  v["dist_coun"] = db::Value(txtPais.Text());
  v["dist_phon"] = db::Value(txtTelefone.Text());
  v["dist_fax"] = db::Value(txtFax.Text());
  v["dist_celular"] = trimmed(txtCelular.Text());
  v["dist_inet_addr"] = db::Value(txtSite.Text());
  v["dist_inet_mail"] = db::Value(txtEmail.Text());
  v["dist_nfe_mail"] = db::Value(txtNFE_Email.Text());
  v["dist_status"] = trimmed(ui::selected_key(cboSituacao));
  v["dist_memo"] = trimmed(txtMemo.Text());
  v["dist_memo_pedido"] = trimmed(txtMemo_PC.Text());
  v["dist_ramo_fkey"] = key_after_empty(cboRamo);
  // A list with no choice has index -1, which is stored as 0, the first entry.
  v["dist_criticidade"] = db::Value(std::max(0, cboCriticidade.ListIndex()));
  v["dist_tall_fkey"] = key_after_empty(cboCondPagto);
  v["dist_sitfo_id"] = key_after_empty(cboSituacao_Fornecimento);
  v["dist_icms_padrao"] = db::Value(txtAliquota_ICMS.Value());
  v["dist_ipi_padrao"] = db::Value(txtAliquota_IPI.Value());
  v["dist_lead_time"] = db::Value(txtLeadTime.Value());
  v["dist_gain_perc_1"] = db::Value(txtGain_Perc_1.Value());
  v["dist_gain_perc_2"] = db::Value(txtGain_Perc_2.Value());
  v["dist_gain_perc_3"] = db::Value(txtGain_Perc_3.Value());
  v["dist_simples_nacional"] = db::Value(chkSimples.Value() == 1 ? 1 : 0);
  v["dist_birt_date"] = date_of(dtpNascimento);
  v["dist_validade_certificado"] = date_of(dtpCertificado);
  v["dist_buyo_frete_perc"] = db::Value(txtFrete_Perc.Value());
  v["dist_conta_contabil"] = trimmed(txtContaContabil.Text());
  v["dist_registro_profissional"] = trimmed(txtRegisro_Profissional.Text());
  const std::string company = Session().CompanyCode;
  // A code without a description was not found by the look-up and is stored as NULL rather than as
  // a key to no bank. The carrier follows the same rule.
  v["dist_bank_fkey"] =
      perBanco.Description().empty() ? db::Value::null() : db::Value(company + perBanco.Code());
  v["dist_agencia"] = trimmed(txtAgencia.Text());
  v["dist_conta_corrente"] = trimmed(txtConta_Crrente.Text());
  v["dist_conta_favorecido"] = trimmed(txtConta_Favorecido.Text());
  v["dist_profissao"] = trimmed(txtProfissao.Text());
  v["dist_desconto_padrao"] = db::Value(txtDesconto_Padrao.Value());
  v["dist_carr_fkey"] =
      perCarrier.Description().empty() ? db::Value::null() : db::Value(company + perCarrier.Code());
  const std::string group = vb::Trim(cboGrupo_Empresarial.Text());
  v["dist_grupo_empresarial"] = group.empty() ? db::Value::null() : db::Value(group);
  v["dist_sell_fkey"] = key_after_empty(cboVendedor);
  v["dist_curriculo"] = trimmed(txtCurriculo.Text());
  v["dist_mkt_classe"] = trimmed(cboMkt_Classe.Text());
  v["dist_tran_desc"] = trimmed(cboTipo_Frete.Text());
}

// Collects the request once, then writes it in a transaction that may be repeated. The empty or
// filled key afterwards tells the outcome, and on success the supplier is loaded again from the
// database. Returns false whenever nothing was stored.
bool frmDistributor::Save_Distributor() {
  store::SupplierSaveRequest request;
  request.current_key = sDistKey;
  request.sequential_code = !optCodigo_Manual.Value();
  request.typed_code = txtCodigo.Text();
  collect_values(request.values);
  // The picture's Tag carries the pending photo change: kRemovePhoto deletes the stored photo, a
  // path replaces it, and an empty Tag leaves it alone.
  const std::string photo = imgFoto.Tag();
  if (photo == kRemovePhoto) {
    request.remove_photo = true;
  } else if (!photo.empty()) {
    std::error_code ec;
    db::Value bytes;
    // A photo file gone since it was chosen, or unreadable, leaves the stored photo as it is.
    if (fs::is_regular_file(photo, ec) && Marn_Generic::FileToField(bytes, photo))
      request.photo = bytes;
  }
  // Taken before writing, because the reload at the end sets sDistKey and the messages need to
  // know what the save started as.
  const bool is_new = sDistKey.empty();
  std::string key;
  // Each turn is one complete attempt with the same request. Only a retry chosen in the error
  // handler starts another; every other way leaves the loop or the method.
  for (;;) {
    try {
      Marn_Generic::TransactionScope tx(kSaveSource);
      key = store::write_supplier(Session().Connection(), request, Session().CompanyCode,
                                  Session().UserKey);
      // An empty key means the store wrote no supplier; the scope then ends without a commit and
      // undoes whatever was begun.
      if (!key.empty()) {
        // Only this customization logs seller changes, and only for an existing supplier. Writing
        // the log before the commit makes it stand or fall together with the supplier.
        if (!is_new && Session().CustomizationId == store::kSellerChangeCustomization) {
          const std::string chosen =
              cboVendedor.ListIndex() > 0 ? vb::Trim(ui::selected_key(cboVendedor)) : "";
          // A supplier loaded without a seller logs nothing when one is chosen, but removing the
          // loaded seller is logged, as the chosen key is then empty.
          if (!seller_loaded_.empty() && seller_loaded_ != chosen)
            Log_Seller_Change(Session().Connection(), seller_loaded_);
        }
        tx.commit();
      }
      break;
    } catch (const security::AccessDenied& e) {
      // A refused right is caught ahead of the general handlers, since trying again would not
      // change the answer.
      ui::MsgBox(e.what(), ui::vbExclamation, security::kAccessDeniedTitle);
      return false;
    } catch (const db::Error& e) {
      // The scope has undone everything. A key another workstation stored first is a taken
      // code; anything else goes to the error handler, which may offer to try again.
      if (is_new && e.sqlstate() == "23505") {
        // 23505 is PostgreSQL's unique violation. The key may already be filled if the error came
        // as late as the commit, so it is emptied to reach the message about a taken code.
        key.clear();
        break;
      }
      if (Marn_Generic::HandleError(true, true, kSaveSource) == Marn_Generic::kErrorRetry) continue;
      return false;
    } catch (...) {
      if (Marn_Generic::HandleError(true, true, kSaveSource) == Marn_Generic::kErrorRetry) continue;
      return false;
    }
  }
  // An empty key means a taken code for a new supplier, and for an existing one that its row is
  // gone.
  if (key.empty()) {
    if (is_new)
      task("Código já Existente", "Já existe um fornecedor com este mesmo CÓDIGO!",
           Voq_Proc::kTaskIconError);
    else
      ui::MsgBox(kSupplierGoneText, ui::vbExclamation, kTitle);
    return false;
  }
  if (request.remove_photo) imgFoto.SetTag("");
  try {
    VoqLoad(key);
  } catch (...) {
    // Saved; only the reload failed, which the handler reports.
    Marn_Generic::HandleError(true, false, "frmDistributor.VoqLoad()");
  }
  return true;
}

// Records the previous seller by key and the new one by the text shown in the list, empty when
// none is chosen. It uses the caller's connection, so that it belongs to the save's transaction.
void frmDistributor::Log_Seller_Change(db::Connection& conn, const std::string& previous_seller) {
  store::SellerChange change;
  change.supplier_key = sDistKey;
  change.previous_seller = previous_seller;
  change.new_seller_text = cboVendedor.ListIndex() > 0 ? cboVendedor.Text() : std::string();
  change.owner_user = Session().SystemUserKey;
  store::log_seller_change(conn, change);
}

// Validate_Fields has already dealt with the refusals when it returns false, so nothing more is
// shown. A failed save gives its particular reason first and this general notice after it.
void frmDistributor::cmdSalvar_Click() {
  if (!Validate_Fields()) return;
  if (Save_Distributor())
    task("Fornecedor Salvo!", "O fornecedor foi salvo no sistema com sucesso.",
         Voq_Proc::kTaskIconInformation);
  else
    task("Falha ao Salvar!", "O fornecedor NÃO foi salvo.", Voq_Proc::kTaskIconWarning);
}

void frmDistributor::cmdExcluir_Click() {
  if (!mod_Cadastro::CheckFormAccess(*this, kDeleteRight)) return;
  // The deletion goes on only when the dialog returns 2; closing it in another way changes
  // nothing.
  if (task("Exclusão de Fornecedor!",
           "Confirma a exclusão do fornecedor? Clique em \"Mostrar Detalhes\" para mais "
           "informações.",
           Voq_Proc::kTaskIconWarning,
           "Não será possível excluir o fornecedor se ele já foi movimentado alguma vez pelo "
           "sistema. Neste caso, opte por tornar o fornecedor inativo ao invés de exclui-lo.",
           2 + 4) != 2)
    return;
  bool deleted = false;
  std::string error;
  {
    // The inner block ends the busy pointer before the result is shown.
    ui::BusyPointer busy;
    ui::DoEvents();
    Cls_Distributor supplier;
    // On failure the reason comes back in error and is shown as the details of the message.
    deleted = supplier.Delete(sDistKey, error);
  }
  if (deleted) {
    // The deleted supplier's data leaves the screen at once, and the empty mode lets a code be
    // typed and looked up with Enter.
    Clear_Fields();
    Set_Edit_Mode(kModeEmpty);
    task("Fornecedor Excluído!", "O fornecedor foi excluído do sistema com sucesso.",
         Voq_Proc::kTaskIconInformation);
  } else {
    task("Exclusão Falhou!",
         "Não foi possível efetuar a exclusão. Clique em \"Mostrar Detalhes\" para mais "
         "informações.",
         Voq_Proc::kTaskIconError, error);
  }
}

void frmDistributor::cmdFoto_Abrir_Click() {
  // The dialog starts in the current folder and without the name picked last time.
  cdlFoto.SetInitDir(fs::current_path().string());
  cdlFoto.SetFileName("");
  if (!cdlFoto.ShowOpen() || cdlFoto.FileName().empty()) {
    cmdFoto_Novo_Click();
    return;
  }
  const std::string path = cdlFoto.FileName();
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return;
  // Checked before the current photo is dropped, so an unreadable picture leaves the window
  // unchanged.
  if (!pictures::read_picture_size(path)) {
    ui::MsgBox(kBadPicture, ui::vbExclamation, kTitle);
    return;
  }
  drop_photo_file();
  imgFoto.SetPicture(path);
  // The path in the Tag is what Save_Distributor reads; the photo is not stored before that, and
  // the file must still exist then.
  imgFoto.SetTag(path);
}

void frmDistributor::cmdFoto_Novo_Click() {
  drop_photo_file();
  imgFoto.SetPicture("");
  // Marks the photo for removal; the stored one goes only when the supplier is saved.
  imgFoto.SetTag(kRemovePhoto);
}

}  // namespace registers
