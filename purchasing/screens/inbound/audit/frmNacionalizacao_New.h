// frmNacionalizacao_New, "Recebimento e Nacionalização de Pedido de Compra Importado": the open
// items of one or more import purchase orders of one supplier, one row each, where the user
// ticks what arrives and types the quantity received, the local unit price, the taxes and the
// import declarations; a column edit repeats one value over the ticked rows; "&Nacionalizar"
// checks the ticked rows and hands them to the manual fiscal document, which issues the
// inbound document. Nothing is written here.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "purchasing/inbound/audit/nationalisation_hand_over.h"

namespace purchasing::nationalisation {

inline constexpr const char* kNationalisationCaption =
    "Recebimento e Nacionalização de Pedido de Compra Importado";

// The cells of a grid row, by item index.
enum NationalisationColumn : int {
  kS = 0,
  kPedido = 1,
  kCodigo = 2,
  kProduto = 3,
  kUN = 4,
  kEncomendado = 5,
  kRecebido = 6,
  kUnitarioEx = 7,
  kUnitarioRS = 8,
  kBCICMS = 9,
  kPercICMS = 10,
  kValorICMS = 11,
  kPercIPI = 12,
  kValorIPI = 13,
  kBCPIS = 14,
  kPercPIS = 15,
  kValorPIS = 16,
  kBCCOFINS = 17,
  kPercCOFINS = 18,
  kValorCOFINS = 19,
  kBCII = 20,
  kValorDA = 21,
  kValorIOF = 22,
  kValorII = 23,
  kDI = 24,
  kCSTA = 25,
  kCSTICMS = 26,
  kCSTIPI = 27,
  kCSTPIS = 28,
  kCSTCOFINS = 29,
  kBuoiKey = 30,
  kProdKey = 31,
  kFactor = 32,
  kNationalisationColumns = 33,
};

class frmNacionalizacao_New : public ui::Form {
 public:
  frmNacionalizacao_New();

  // True when no product of the orders carries two different unit masks. Shows nothing.
  bool Verify_Masks_Exceptions(const std::vector<std::string>& orders);
  // Loads the open items of the orders: "" every product, "*" those without a type, else the
  // products of that type.
  bool VoqLoad(const std::vector<std::string>& orders, const std::string& product_type);
  void GridFormat();

  // The ticked rows may be nationalised; otherwise the message has been shown.
  bool Validar_Selecao();
  void Montar_Linhas();
  // The hand-over to the manual document; the screen is closed once it is done.
  bool VoqSave();

  const std::vector<Cls_Nacionalization>& collItens() const { return items_; }
  const std::vector<Cls_Nacionalization>& collRecebimentos() const { return receipts_; }
  // The declarations of a row's record (null when it has none).
  std::shared_ptr<import::Cls_DI> Declaracoes(int record) const;
  const std::string& Fornecedor() const { return supplier_; }

  ui::ComboBox cboTipoMovimento{this, "cboTipoMovimento"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::ComboBox cboTipo_Produto{this, "cboTipo_Produto"};
  ui::CheckBox chkMask{this, "chkMask",
                       "Atualizar Saldos e Unidades conforme especificação das Máscaras de "
                       "Unidade (Caso Existam)"};
  ui::ComboBox cboColuna{this, "cboColuna"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "Marcar"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "Desmarcar"};
  ui::CommandButton cmdRptPreview{this, "cmdRptPreview", "Imprimir"};
  ui::ReportControl rptNacion{this, "rptNacion"};
  ui::CommandButton cmdNacionalizar{this, "cmdNacionalizar", "&Nacionalizar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

  void cmdNacionalizar_Click();
  void cboColuna_Click();
  void cboTipo_Produto_Click();
  void chkMask_Click();
  void cmdMarcar_Click();
  void cmdDesmarcar_Click();
  void cmdRptPreview_Click();

 protected:
  void Form_Load() override;

 private:
  void cell_check(ui::ReportColumn& column, ui::ReportRecordItem& item, vb::Variant& value,
                  bool& cancel);
  void recompute(ui::ReportRecord& record, int column);
  void di_button(ui::ReportRecord& record);
  void reload();
  std::string product_type_filter() const;
  void invalid_cell(const std::string& message);
  // A message of the column edit: heading "Valor Inválido".
  void invalid_value(const std::string& message);
  std::optional<std::string> column_answer(int column);

  std::optional<std::string> checked_caption_;
  std::vector<std::string> orders_;
  bool loaded_once_ = false;
  std::string supplier_;
  std::vector<std::shared_ptr<import::Cls_DI>> di_;  // by record index
  std::vector<Cls_Nacionalization> items_, receipts_;
};

// What the purchase-order browse runs for the ticked orders: the mask question, the screen
// shown modally, unloaded after.
void open_nationalisation(const std::vector<std::string>& orders);

}  // namespace purchasing::nationalisation
