// frmCertificados, "Registro de Certificados": the suppliers' quality certificates of the lots
// of one inbound document. The user finds the document by issuer, series, number and branch,
// picks an item and its lot, and adds certificate lines (number, quantity, where it is kept)
// up to the lot's quantity; the item's RRI number is typed in its row.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace invoicing {

// Shown by cmdBuscar_Click, which tests issuer, series and number in this order and shows one
// message at a time.
inline constexpr const char* kCertNoIssuer = "Selecione corretamente o emitente.";
inline constexpr const char* kCertNoSeries = "Informe corretamente a série do documento fiscal.";
inline constexpr const char* kCertNoNumber = "Informe corretamente o número do documento fiscal.";
// This and the next three belong to cmdAdicionar_Click; the last of them answers the store's
// OverLot result, the others are decided on the form.
inline constexpr const char* kCertNoItem = "Selecione acima um item da nota primeiro.";
inline constexpr const char* kCertNoCertificate = "Informe o número do certificado primeiro.";
inline constexpr const char* kCertBadQuantity = "A quantidade informada é inválida.";
inline constexpr const char* kCertOverLot =
    "A quantidade informada supera a quantidade disponível para o lote em questão.";
inline constexpr const char* kCertConfirmRemove = "Confirma exclusão do lançamento?";

class frmCertificados : public ui::Form {
 public:
  // Positions of the cells in rptFiin, counted from 0. The constructor's column list and the row
  // filling in cmdBuscar_Click follow the same order, so a new value needs a change in all three
  // places. From kUnitCust on the columns are hidden.
  enum ItemColumn : int {
    kCodigo,
    kProduto,
    kUN,
    kQtdeNota,
    kLote,
    kQtdeLote,
    kRRI,
    kUnitCust,
    kFiitPkey,
    kProdFkey,
    kAlmxFkey
  };

  frmCertificados();

  void cmdBuscar_Click();
  // Takes the item key and the lot together, because the same lot text may be present on more than
  // one item.
  void Carrega_Certificados(const std::string& fiit_pkey, const std::string& lot);
  void Carrega_Enderecos(const std::string& lot, const std::string& prod_fkey);

  ui::OptionButton optFornecedor{this, "optFornecedor", "Fornecedor"};
  // Its value decides whether the issuer is looked up as a customer or as a supplier, both in the
  // picker and in the search.
  ui::OptionButton optCliente{this, "optCliente", "Cliente"};
  // A non-empty description marks a valid issuer; cmdBuscar_Click relies on it and not on the
  // code.
  ui::CodeDescription perDist{this, "perDist"};
  ui::TextBox txtType{this, "txtType"};
  ui::TextBox txtCode{this, "txtCode"};
  ui::ComboBox cboFilial{this, "cboFilial"};
  // Optional: left without a description, the search covers all products of the document.
  ui::CodeDescription perProduto{this, "perProduto"};
  ui::CommandButton cmdBuscar{this, "cmdBuscar", "&Buscar"};
  ui::Panel panRRI{this, "panRRI"};
  // Its focused row is the current item for adding certificates and for loading the two lists
  // below.
  ui::ReportControl rptFiin{this, "rptFiin"};
  ui::TextBox txtCertificado{this, "txtCertificado"};
  ui::NumericEdit txtQtde{this, "txtQtde", 4};
  ui::TextBox txtEndereco{this, "txtEndereco"};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  // Has no enum for its columns: the code uses index 1 for the quantity and 3 for the hidden
  // certificate key.
  ui::ReportControl rptCertificados{this, "rptCertificados"};
  ui::Frame grpEnderecos{this, "grpEnderecos", "Últimos Endereços Lançados"};
  ui::ReportControl rptEnderecos{this, "rptEnderecos"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};

  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void rptFiin_SelectionChanged();
  void perDist_Search(std::string& key, bool& found, int mode);
  void perProduto_Search(std::string& key, bool& found, int mode);

 protected:
  void Form_Load() override;

 private:
  // Null when no item row is focused; the record stays owned by rptFiin.
  ui::ReportRecord* selected_item() const;
  // Stores the edited RRI, then runs the search again, which replaces the item's record.
  void rri_edited(ui::ReportRecordItem& item);
};

}  // namespace invoicing
