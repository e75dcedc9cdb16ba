// The viewer's start-up: the installation's buttons, the first page, the read-only default,
// the choice lists every command selects from or reads back (states by the branch's country,
// fiscal histories, note types, NF-e emission types and purposes, presence, freight), and the
// correction letter's print.
#include "core/screens/forms/voq_proc_forms.h"
#include "core/session/app_title.h"
#include "core/session/session_context.h"
#include "core/settings/marn_generic_settings.h"
#include "fiscal/invoice_model/Cls_NotaFiscal.h"
#include "invoicing/screens/viewer/frm_ConsultaNotaFiscal.h"
#include "invoicing/viewer/viewer_store.h"
#include "platform/ui/constants.h"
#include "platform/vb/strings.h"

namespace invoicing::viewer {
namespace {

// The two carrier lists (alphabetical by code) and the three address lists (by state name).
constexpr const char* kCarrierStates[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                          "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                          "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};
// The order differs from the carrier list: AP comes before AM here, because Amapá precedes
// Amazonas by name. A position in one list must therefore not be reused in the other; carry the
// two-letter code across instead.
constexpr const char* kAddressStates[] = {"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO",
                                          "MA", "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI",
                                          "RJ", "RS", "RN", "RR", "RO", "SC", "SE", "SP", "TO"};
constexpr const char* kAbroad = "EX";  // the state of a party abroad

}  // namespace

void frm_ConsultaNotaFiscal::Form_Load() {
  const std::string database = Session().DatabaseUpper();
  cmdZPT_Duplicar.SetVisible(database == "ZPT");
  const std::string station = vb::Trim(Marn_Generic::GetSetting("NF_LOTES_ESTACAO_MANUTENCAO"));
  const std::string lot_db =
      vb::UCase(vb::Trim(Marn_Generic::GetSetting("NF_LOTES_BANCO_CLIENTE")));
  // Both settings must be filled in as well as match, so an installation that leaves them blank
  // never shows the lot buttons. Station and database are compared in upper case, so the case
  // typed in the settings does not matter.
  const bool lot_tools = !station.empty() && !lot_db.empty() &&
                         vb::UCase(Session().Computer) == vb::UCase(station) && database == lot_db;
  Command1.SetVisible(lot_tools);
  Command2.SetVisible(lot_tools);
  tabNota.SetTab(kTabGeral);
  for (ui::NumericEdit& total : txtTotalNotaFiscal) total.SetFontName("Tahoma");
  // The three fills run once per load. Only the state lists are cleared first; the history and
  // fixed lists just append, so calling those fills a second time on the same form would double
  // their entries.
  fill_state_lists();
  fill_history_lists();
  fill_fixed_lists();
  panLegenda[0].SetBackColor(ui::RGB(255, 192, 192));
  panLegenda[1].SetBackColor(ui::RGB(192, 192, 255));
  panLegenda[2].SetBackColor(ui::RGB(192, 255, 192));
  panLegenda[3].SetBackColor(ui::RGB(224, 224, 224));
  // These groups and buttons start hidden, so whatever later finds a use for them has to show them
  // explicitly.
  grpExportacao_Cotacao.SetVisible(false);
  cmdRecalcularCustoImportacao.SetVisible(false);
  grpServico.SetVisible(false);
  fraEntrega.SetVisible(false);
  cmdOP_Romaneio_Imprimir.SetVisible(false);
  // The recipient's card opens once a recipient is found.
  for (ui::CommandButton* c : {&cmdNFE_Copiar[0], &cmdNFE_Copiar[3], &cmdNFE_Copiar_Protocolo_Canc,
                               &cmdNFE_Canc_Solicit, &cmdCust_Detail})
    c->SetEnabled(false);
  for (ui::TextBox* t : {&txtChave[0], &txtChave[1], &txtRetorno}) t->SetLocked(true);
  // The read-only default is applied after the lists are filled and their first entries selected,
  // so set-up ends with the document closed to changes.
  SetDocumentChange(false);
  Voq_Proc::CenterForm(*this);
}

// Fills five state lists in one of two ways. For a Brazilian branch the three address lists get a
// blank, 27 states and "EX", 29 entries in all; the carrier's list gets 28 and the plate's list
// 27, both without a blank. For a branch abroad all five get the stored foreign states, and all
// but the plate's list get "EX" after them.
void frm_ConsultaNotaFiscal::fill_state_lists() {
  // Only the exact country "BRASIL" gives the Brazilian states and postal-code masks; a branch
  // without a country counts as abroad.
  const bool brazil = vb::UCase(vb::Trim(store::branch_country(Session().BranchCode))) == "BRASIL";
  // These three are the lists that start with an entry selected; the two carrier lists start with
  // none.
  ui::ComboBox* address[] = {&cboEstado, &cboEX_UF_Embarque, &cboEntrega_UF};
  for (ui::ComboBox* b :
       {&cboEstado, &cboEntrega_UF, &cboEX_UF_Embarque, &cboCarr_UF, &cboCarr_Placa_UF})
    b->Clear();
  if (brazil) {
    txtCEP.SetMask("#####-###");
    txtCEP.SetPromptChar("_");
    for (ui::ComboBox* b : address) {
      // The blank entry sits at position 0, which is selected below, so a Brazilian branch starts
      // with no state chosen rather than with AC.
      b->AddItem("");
      for (const char* uf : kAddressStates) b->AddItem(uf);
    }
    for (ui::ComboBox* b : {&cboCarr_UF, &cboCarr_Placa_UF})
      for (const char* uf : kCarrierStates) b->AddItem(uf);
  } else {
    // Postal codes abroad have no fixed pattern, so the masks of both the recipient and the
    // carrier are removed and free text is accepted.
    txtCEP.SetMask("");
    txtCEP.SetPromptChar(" ");
    mskCarr_CEP.SetMask("");
    const std::vector<std::string> states = store::foreign_states();
    for (ui::ComboBox* b :
         {&cboEstado, &cboEntrega_UF, &cboEX_UF_Embarque, &cboCarr_UF, &cboCarr_Placa_UF})
      for (const std::string& uf : states) b->AddItem(uf);
  }
  // The plate's list is left out: a vehicle plate cannot be given the state "EX".
  for (ui::ComboBox* b : {&cboCarr_UF, &cboEstado, &cboEX_UF_Embarque, &cboEntrega_UF})
    b->AddItem(kAbroad);
  // Abroad no blank entry was added, so position 0 is the first foreign state, or "EX" when the
  // table of states is empty.
  for (ui::ComboBox* b : address)
    if (b->ListCount() > 0) b->SetListIndex(0);
  cboCarr_UF.SetListIndex(-1);
  cboCarr_Placa_UF.SetListIndex(-1);
}

void frm_ConsultaNotaFiscal::fill_history_lists() {
  // The id is read back from the entry's last 10 characters.
  for (const store::FiscalHistory& h : store::fiscal_histories()) {
    // The 200 spaces push the id out of the visible part of the list while keeping it in the
    // entry's text. Nothing may be appended after the id, or the read-back would pick up the wrong
    // characters.
    const std::string entry = h.code + " - " + h.name + std::string(200, ' ') + h.id;
    for (ui::ComboBox& box : cboHistorico) box.AddItem(entry);
  }
}

void frm_ConsultaNotaFiscal::fill_fixed_lists() {
  // The first entry carries no key behind it, unlike the stored types below, whose key follows 300
  // spaces.
  cboTipo_Nota.AddItem("<SEM TIPO DEFINIDO>");
  for (const auto& [desc, key] : store::note_types())
    cboTipo_Nota.AddItem(desc + std::string(300, ' ') + key);
  cboNFE_TipoEmissao.AddItem("<NÃO SE APLICA>");
  const char* types[] = {"1=Emissão normal (não em contingência)",
                         "2=Contingência FS-IA, com impressão do DANFE em formulário de segurança",
                         "3=Contingência SCAN (Sistema de Contingência do Ambiente Nacional)",
                         "4=Contingência DPEC (Declaração Prévia da Emissão em Contingência)",
                         "5=Contingência FS-DA, com impressão do DANFE em formulário de segurança",
                         "6=Contingência SVC-AN (SEFAZ Virtual de Contingência do AN)",
                         "7=Contingência SVC-RS (SEFAZ Virtual de Contingência do RS)"};
  // The type's digit is repeated at the end of the text, so it can be read from either end. As
  // "<NÃO SE APLICA>" holds position 0, position and type agree: i = 5 adds type 6 at position 6.
  for (int i = 0; i < 7; ++i)
    cboNFE_TipoEmissao.AddItem(types[i] + std::string(100, ' ') + std::to_string(i + 1));
  cboNFE_TipoEmissao.SetListIndex(0);
  for (const std::string& p : store::purposes()) cboFinalidade.AddItem(p);
  // The code is the leading digit, not the position: codes 0 to 5 match their positions, but code
  // 9 sits at position 6.
  for (const char* p :
       {"0 - Não se aplica (por exemplo, Nota Fiscal complementar ou de ajuste)",
        "1 - Operação presencial", "2 - Operação não presencial, pela Internet",
        "3 - Operação não presencial, Teleatendimento",
        "4 - NFC-e em operação com entrega a domicílio",
        "5 - Operação presencial, fora do estabelecimento", "9 - Operação não presencial, outros"})
    cboPresenca.AddItem(p);
  cboPresenca.SetListIndex(0);
  for (const std::string& mode : store::freight_modes()) cboModalidade_Frete.AddItem(mode);
  // Line 5 is "no freight"; a table of fewer rows leaves the mode unchosen.
  cboModalidade_Frete.SetListIndex(cboModalidade_Frete.ListCount() > 5 ? 5 : -1);
}

void frm_ConsultaNotaFiscal::cmdPrint_Click() { fiscal::Cls_NotaFiscal::Print_CCe(key_); }

}  // namespace invoicing::viewer
