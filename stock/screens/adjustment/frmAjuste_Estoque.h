// frmAjuste_Estoque ("Acerto Manual de Estoque"): a list of stock adjustments by hand, each a
// product, a warehouse, one of four operations (add, subtract, set the available or the
// physical quantity) and a quantity, with cost, date, document, remark and lot, posted as
// stock movements in one transaction. One instance, not modal, from the main window and the
// product browser.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/lookup_field.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"

namespace stock {

// The controls are public because code outside the class works on them: frmInventory_Qry loads
// this form, sets the warehouse, the operation and the remark, appends rows to rptEstoque and then
// shows it. Renaming a control, or changing what its value means, therefore reaches beyond this
// class.
class frmAjuste_Estoque : public ui::Form {
 public:
  frmAjuste_Estoque();

  ui::CodeDescription perProduct{this, "perProduct"};
  ui::Panel panUnidade{this, "panUnidade"};
  ui::Panel panMinimo{this, "panMinimo"};
  ui::Frame fraSaldos{this, "fraSaldos",
                      "Almoxarifado Movimentado e Posição Atual dos Saldos do Produto Selecionado"};
  // Entries are found by warehouse key, not by name. frmInventory_Qry searches for its warehouse
  // here and selects it only when the key is listed; otherwise its rows carry an empty warehouse
  // key and an average cost of 0.
  ui::ComboBox cboAlmoxarifado{this, "cboAlmoxarifado"};
  ui::Panel panLabel_Resumo{this, "panLabel_Resumo"};
  ui::Panel panSaldo_Disponivel{this, "panSaldo_Disponivel"};
  ui::Panel panSaldo_Empenhado{this, "panSaldo_Empenhado"};
  ui::Panel panSaldo_Fisico{this, "panSaldo_Fisico"};
  ui::Panel panSaldo_Em_Producao{this, "panSaldo_Em_Producao"};
  ui::Panel panSaldo_Encomendado{this, "panSaldo_Encomendado"};
  ui::Frame fraLinha{this, "fraLinha", "Dados do Ajuste"};
  ui::OptionButton optMov_Somar{this, "optMov_Somar", "SOMAR"};
  ui::OptionButton optMov_Subtrair{this, "optMov_Subtrair", "SUBTRAIR"};
  // The caption is data as well as a label: frmInventory_Qry copies it into the kOperation cell of
  // each row it adds, so a new wording changes the text stored in those rows.
  ui::OptionButton optMov_Ajustar_Disponivel{this, "optMov_Ajustar_Disponivel",
                                             "AJUSTAR O DISPONÍVEL"};
  ui::OptionButton optMov_Ajustar_Fisico{this, "optMov_Ajustar_Fisico", "AJUSTAR O FÍSICO"};
  ui::TextBox txtQtde{this, "txtQtde"};
  ui::TextBox txtCusto{this, "txtCusto"};
  ui::CheckBox chkCustoMedio{this, "chkCustoMedio", "Utilizar o Custo Médio Atual"};
  ui::DatePicker dtpMovimento{this, "dtpMovimento"};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::TextBox txtMemo{this, "txtMemo"};
  // frmInventory_Qry sets this to 0 when it fills txtMemo, so that its automatic remark is not
  // marked for clearing on the next addition.
  ui::CheckBox chkLimpar_Memo{this, "chkLimpar_Memo", "Limpar a observação ao adicionar"};
  ui::Frame grpEntrada{this, "grpEntrada", "Lote de Entrada"};
  ui::TextBox txtLote{this, "txtLote"};
  ui::DatePicker dtpValidade{this, "dtpValidade"};
  ui::Frame grpSaida{this, "grpSaida", "Lote de Saída"};
  ui::Panel panLote{this, "panLote"};
  ui::CommandButton cmdLoteBrowse{this, "cmdLoteBrowse", "Selecionar"};
  ui::ComboBox cboEntrada{this, "cboEntrada"};
  ui::ComboBox cboSaida{this, "cboSaida"};
  // Rows may be appended from outside the form. Whoever adds records must fill the cells in the
  // order of Column and call Populate() afterwards to show them.
  ui::ReportControl rptEstoque{this, "rptEstoque"};
  ui::CheckBox chkProcessar_Lista{this, "chkProcessar_Lista",
                                  "Processar lista automaticamente a cada item inserido."};
  ui::CommandButton cmdAdicionar{this, "cmdAdicionar", "&Adicionar"};
  ui::CommandButton cmdRemover{this, "cmdRemover", "&Remover"};
  ui::CommandButton cmdImprimir{this, "cmdImprimir", "&Imprimir Grid"};
  ui::CommandButton cmdCSV{this, "cmdCSV", "Importar CSV"};
  ui::CommandButton cmdAjusteNovo{this, "cmdAjusteNovo", "Ajuste Simplificado"};
  ui::CommandButton cmdAtualizar{this, "cmdAtualizar", "Atualizar &Estoque!"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void FormatReport();
  void cmdAdicionar_Click();
  void cmdRemover_Click();
  void cmdAtualizar_Click();
  void cmdLoteBrowse_Click();
  void cmdCSV_Click();
  void Importar_Arquivo_CSV(const std::string& path);
  void cmdImprimir_Click();
  // key and found are references through which the look-up hands its result back to the product
  // field; mode tells how the search was started.
  void perProduct_Search(std::string& key, bool& found, int mode);
  void perProduct_Change();
  void Atualizar_Saldos();
  // The product resolved in the product field; "" without one.
  const std::string& product_key() const { return product_key_; }

  // The values are cell positions counted from 0, so kQty is 3 and kProductKey is 10. Rows are
  // built by successive AddItem calls with no column named, as in
  // frmInventory_Qry::Transportar_Ajuste, so inserting or moving an entry means changing those
  // calls in step.
  enum Column {
    kCode,
    kDesc,
    kOperation,
    kQty,
    kLot,
    kCost,
    kDate,
    kWarehouse,
    kDocument,
    kRemark,
    kProductKey,
    kWarehouseKey,
    kExpiry
  };

 protected:
  void Form_Load() override;
  // In the Visual Basic convention this signature follows, a nonzero Cancel keeps the form open.
  // frmInventory_Qry unloads the form before it fills a new one, so what is decided here also
  // affects that path.
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

 private:
  std::string operation() const;
  void operation_chosen(bool entry_lot, bool exit_lot, bool date_enabled);
  bool Ler_Numero_Serie(const std::string& number);
  int refuse(const std::string& content, const std::string& instruction = "Preenchimento Inválido");
  int task(const std::string& instruction, const std::string& content, int buttons);
  void set_average_cost();

  std::string product_key_;
};

}  // namespace stock
