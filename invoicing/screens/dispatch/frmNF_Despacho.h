// frmNF_Despacho, "Informações de Despacho de Nota Fiscal": how one issued invoice, or one
// sales order, leaves the company: exit date and time, carrier with its documents and address,
// freight mode, plate, volumes, seller, driver, own vehicle, certificate, archive place,
// internal memo, arrival, the real exit of the goods and the acknowledgement of the ICMS-ST
// collection-document reminder. An invoice's save needs an identified user with the dispatch
// right; with "FAT_ESTOQUE_DT_SAIDA_REAL" at "1" a real exit posts the items not posted yet
// into the warehouse chosen before the save's transaction opens.
#pragma once

#include <optional>
#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/masked_edit.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/text_box.h"
#include "platform/vb/datetime.h"

namespace invoicing::dispatch {
// A forward declaration is enough here because show_transport takes the document by reference; a
// source that reads its fields must include the full definition.
struct DispatchDocument;
}  // namespace invoicing::dispatch

namespace invoicing {

// Three of the four date texts measure against the issue date, the fourth measures arrival against
// the real exit. With an issue on the 10th and a real exit on the 12th, an arrival on the 11th
// fits only the fourth. Equal dates fit none of them, since each speaks of an earlier date.
inline constexpr const char* kDispatchExitBeforeIssue =
    "A data de saída não pode ser anterior à data de emissão.";
inline constexpr const char* kDispatchArrivalBeforeIssue =
    "A data de Recebimento no Destino não pode ser anterior à data de emissão.";
inline constexpr const char* kDispatchRealExitBeforeIssue =
    "A data de Saída Real não pode ser anterior à data de emissão.";
inline constexpr const char* kDispatchArrivalBeforeRealExit =
    "A data de Recebimento no Destino não pode ser anterior à data de saída real.";
inline constexpr const char* kDispatchNoSeller = "O vendedor é obrigatório.";
// Sends the user to chkGNRE, whose caption holds the acknowledgement asked for here.
inline constexpr const char* kDispatchGnre =
    "ATENÇÃO! Há um aviso sobre GNRE no rodapé da tela. Antes de salvar é necessário confirmar "
    "ciência.";
// Two separate refusals: this one when no user was identified, the next when the identified user
// lacks the right.
inline constexpr const char* kDispatchUserRequired =
    "A operação foi cancelada pois ela requer que o usuário seja identificado.";
inline constexpr const char* kDispatchUserWithoutRight =
    "O usuário identificado não possui permissão para despachar notas fiscais.";
inline constexpr const char* kDispatchConfirmInvoice = "Confirma alteração da Nota Fiscal ?";
inline constexpr const char* kDispatchConfirmOrder = "Confirma alteração do Pedido de Venda ?";
// The text announces posting on the current date, which can differ from the real exit typed in the
// form: an exit of the 3rd saved on the 5th is announced as a movement of the 5th.
inline constexpr const char* kDispatchConfirmStock =
    "Confirma a movimentação de estoque dessa nota fiscal (caso já não tenha ocorrido)?\r\n\r\n"
    "ATENÇÃO! Os itens serão movimentados na data atual.";
inline constexpr const char* kDispatchStockCancelled = "Movimentação cancelada.";
// States that none of the changes were kept, so it fits only a save given up as a whole, not one
// that wrote a part.
inline constexpr const char* kDispatchStockFailed =
    "As alterações não foram processadas devido à impossibilidade de registrar a movimentação de "
    "estoque.";
inline constexpr const char* kDispatchSaved = "Dados alterados com sucesso!";
inline constexpr const char* kDispatchConfirmArchive =
    "Confirma alteração do local de arquivamento?";

// Each control receives the form as parent while the form is still being built. The ui::Form base
// is complete by then, and because members are destroyed before the base, the parent part outlives
// its controls.
class frmNF_Despacho : public ui::Form {
 public:
  frmNF_Despacho();

  // Kind 1: the invoice of that key; any other: the sales order.
  void VoqLoad(const std::string& key, int kind);

  // cmdSAC_Click hands this key to both the target lookup and the event record, so it must hold
  // the loaded document's key before that button is used.
  std::string Documento_Pkey;
  int TipoDocumento = 1;

  ui::Panel panDocumento{this, "panDocumento"};
  ui::Panel panSerie{this, "panSerie"};
  ui::Panel panDataEmissao{this, "panDataEmissao"};
  ui::Panel panLabel_Total{this, "panLabel_Total", "Total Nota Fiscal"};
  ui::Panel panTotalNotaFiscal{this, "panTotalNotaFiscal"};
  ui::Panel panData_Saida{this, "panData_Saida", "Data e Hora de Saída"};
  // The exit moment is split over two pickers: the day comes from this one, the hour from the
  // next. The real exit further down is split the same way, so code needing either moment has to
  // combine a pair.
  ui::DatePicker dtpOut_Date{this, "dtpOut_Date"};
  ui::DatePicker dtpOut_Time{this, "dtpOut_Time"};
  ui::Panel panMoty_Code{this, "panMoty_Code"};
  ui::Panel panMoty_Desc{this, "panMoty_Desc"};
  ui::Panel panCust_Code{this, "panCust_Code"};
  ui::Panel panCust_Desc{this, "panCust_Desc"};

  ui::Frame grpTransporte{this, "grpTransporte", "Transporte e Volumes"};
  ui::CodeDescription perCarrier{this, "perCarrier"};
  ui::TextBox txtCarr_Endereco{this, "txtCarr_Endereco"};
  ui::TextBox txtCarr_Numb{this, "txtCarr_Numb"};
  ui::TextBox txtCarr_Complemento{this, "txtCarr_Complemento"};
  // The mask takes five digits, a hyphen and three digits, as in 12345-678. mskDocu_01 below is
  // declared without a mask, so code that wants one must set it.
  ui::MaskedEdit mskCarr_CEP{this, "mskCarr_CEP", "#####-###"};
  ui::TextBox txtCarr_Bairro{this, "txtCarr_Bairro"};
  ui::TextBox txtCarr_Cidade{this, "txtCarr_Cidade"};
  // vbComboDropdown is the VB style with an editable text part, so the text may match no list
  // entry; cboMotorista uses it too.
  ui::ComboBox cboCarr_Placa_UF{this, "cboCarr_Placa_UF", ui::vbComboDropdown};
  ui::MaskedEdit mskDocu_01{this, "mskDocu_01"};
  ui::TextBox txtDocu_02{this, "txtDocu_02"};
  ui::TextBox txtCarr_Placa{this, "txtCarr_Placa"};
  ui::TextBox txtCarr_Marca{this, "txtCarr_Marca"};
  ui::NumericEdit txtCarr_PesoBruto{this, "txtCarr_PesoBruto", 3};
  ui::NumericEdit txtCarr_PesoLiquido{this, "txtCarr_PesoLiquido", 3};
  ui::TextBox txtCarr_Especie{this, "txtCarr_Especie"};
  ui::TextBox txtCarr_Numeros{this, "txtCarr_Numeros"};
  ui::NumericEdit txtCarr_Qtde{this, "txtCarr_Qtde", 0};
  ui::ComboBox cboModalidade_Frete{this, "cboModalidade_Frete"};
  ui::CommandButton cmdVolumes_Especificar{this, "cmdVolumes", "Especificar &Volumes"};
  ui::Label lblAviso{this, "lblAviso",
                     " *** A NF-e já foi autorizada pela SEFAZ, não sendo possível alterar dados "
                     "de Transporte e Volumes "};
  ui::CommandButton cmdTRansp_Detalhes{this, "cmdTRansp_Detalhes", "Detalhes"};

  // Three frames carry the name grpLabel, so reach them through their members; that name does not
  // tell them apart.
  ui::Frame grpOutras{this, "grpLabel", "Outras Informações"};
  ui::CodeDescription perSeller{this, "perSeller"};
  ui::ComboBox cboMotorista{this, "cboMotorista", ui::vbComboDropdown};
  ui::CommandButton cmdMotorista_F3{this, "cmdMotorista_F3", "F3"};
  ui::TextBox txtMotorista_RG{this, "txtMotorista_RG"};
  ui::TextBox txtNumero_Certificado{this, "txtNumero_Certificado"};
  ui::TextBox txtArquivamento{this, "txtArquivamento"};
  // The archive place has its own button, handler and confirmation text, apart from cmdSalvar.
  ui::CommandButton cmdSave_Arquivamento{this, "cmdSave_Arquivamento", "&Salvar"};
  ui::ComboBox cboVeiculos{this, "cboVeiculos"};

  ui::Frame grpMemo{this, "grpLabel", "Observações Internas não impressas"};
  ui::TextBox txtMemo_Interno{this, "txtMemo_Interno"};

  ui::Frame grpLogistica{this, "grpLabel", "Informações Logísticas"};
  ui::DatePicker dtpRecebimento{this, "dtpRecebimento"};
  ui::DatePicker dtpData_Saida_Real{this, "dtpData_Saida_Real"};
  ui::DatePicker dtpData_Saida_Real_Hora{this, "dtpData_Saida_Real_Hora"};

  ui::CheckBox chkGNRE{this, "chkGNRE",
                       "ESTOU CIENTE: Esta nota possui ICMS-ST. Favor conferir se houve emissão "
                       "correta da GNRE"};
  ui::Panel panDespacho_Cuse_Fkey{this, "panDespacho_Cuse_Fkey"};
  ui::Panel panDespacho_Upda_Date{this, "panDespacho_Upda_Date"};

  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdVolumes{this, "cmdVolumes", "&Volumes"};
  ui::CommandButton cmdSAC{this, "cmdSAC", "SAC WEB"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sai&r"};

  void cmdSalvar_Click();
  void cmdSave_Arquivamento_Click();
  void cmdFechar_Click();
  void cmdMotorista_F3_Click();
  void cmdTRansp_Detalhes_Click();
  void cmdVolumes_Click();
  void cmdSAC_Click();
  void dtpOut_Date_Change();
  void dtpData_Saida_Real_Change();
  // The handler answers by writing into key and found, so a caller must pass variables and read
  // them afterwards. perSeller_Search has the same shape.
  void perCarrier_Search(std::string& key, bool& found, int mode);
  void perSeller_Search(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;

 private:
  void lay_out();
  void Definir_Tipo_Documento(int kind);
  void Habilita_Transportadora(bool enabled);
  void load_invoice(const std::string& key);
  void load_order(const std::string& key);
  void show_transport(const dispatch::DispatchDocument& d);
  bool checks_pass();
  // The answer comes in two parts, the optional key and the refused flag. An empty optional alone
  // cannot say whether the user declined, so a caller must look at both before going on.
  std::optional<std::string> stock_warehouse(bool& refused);
  void save_invoice();
  void save_order();

  // May be empty, so test it before use: dereferencing an empty std::optional is undefined
  // behaviour.
  std::optional<vb::DateTime> issue_date_;
};

// Opens the dispatch form on an invoice (kind 1) or a sales order (kind 2), modally.
void show_dispatch_form(const std::string& key, int kind);

}  // namespace invoicing
