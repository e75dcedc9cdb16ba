// frmNFP: the Nota Fiscal Paulista file screen. The user chooses the layout (model 1 or 1-A,
// or series D consumer sales), the period, the internal series and the kind of movements; the
// second tab lists the printed documents of that choice, each marked to be sent as an
// inclusion or a rectification, and "Gerar" writes the file of the marked documents in the
// chosen layout. The list lives in the screen's own selection rows, dropped on close.
#pragma once

#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/common_dialog.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"

namespace exports::nfp {

class frmNFP : public ui::Form {
 public:
  frmNFP();

  static constexpr const char* kInclusao = "INCLUSÃO";
  static constexpr const char* kRetificacao = "RETIFICAÇÃO";

  ui::TabControl tabNFP{this, "tabNFP", 2};
  ui::CommandButton cmdGerar{this, "cmdGerar", "&Gerar"};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};
  ui::CommonDialog cdlArquivo{this, "cdlArquivo"};

  // Tab "&Seleção".
  ui::Frame fraLayout{this, "fraLayout", "Layout atendendo a"};
  ui::ComboBox cboLayout{this, "cboLayout"};
  ui::Frame fraPeriodo{this, "fraPeriodo", "Período"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::Label lblA{this, "lblA", "a"};
  ui::DatePicker dtpFinal{this, "dtpFinal"};
  ui::Frame fraSerie_Interna{this, "fraSerie_Interna", "Série Interna"};
  ui::ComboBox cboSerie_Interna{this, "cboSerie_Interna"};
  ui::Frame fraMovimentos{this, "fraMovimentos", "Movimentos Enviados"};
  ui::OptionButton optMoviment_Todos{this, "optMoviment_Todos",
                                     "Todos os Movimentos (Vendas, Remessas, etc.)"};
  ui::OptionButton optMovimento_Venda{this, "optMovimento_Venda",
                                      "Movimentos de Venda e Devolução de Venda"};
  ui::Frame fraLocal{this, "fraLocal", "Local para criação do arquivo"};
  ui::Label panPath{this, "panPath"};
  ui::CommandButton cmdBrowse{this, "cmdBrowse", "&Procurar..."};
  ui::Frame fraSerie{this, "fraSerie", "Série do Modelo 2"};
  ui::ComboBox cboSerie{this, "cboSerie"};
  ui::Frame fraSubSerie{this, "fraSubSerie", "Subsérie"};
  ui::TextBox txtSubserie{this, "txtSubserie"};
  ui::Label lblAjuda{this, "lblAjuda"};

  // Tab "&Detalhes e Geração".
  ui::Toolbar tbrNFP{this, "tbrNFP"};
  ui::ListView lvwNotas{this, "lvwNotas"};
  ui::Label lblAjuda_Lista{this, "lblAjuda_Lista"};
  ui::Frame fraOpcoes{this, "fraOpcoes", "Opções"};
  ui::CheckBox chkNCM{this, "chkNCM", "&Não enviar o NCM"};
  ui::CheckBox chkTelefone{this, "chkTelefone", "&Não enviar o TELEFONE do Cliente"};
  ui::CommandButton cmdMarcar{this, "cmdMarcar", "&Marcar Todas"};
  ui::CommandButton cmdDesmarcar{this, "cmdDesmarcar", "&Desmarcar Todas"};
  ui::CommandButton cmdInclusao{this, "cmdInclusao", "&Marcar INCLUSÃO em Todas"};
  ui::CommandButton cmdRetificacao{this, "cmdRetificacao", "&Marcar RETIFICAÇÃO em Todas"};
  ui::Panel panQtde{this, "panQtde"};
  ui::Panel panTotal{this, "panTotal"};
  ui::Panel panQtde_Selecionada{this, "panQtde_Selecionada"};
  ui::Panel panTotalSelecionado{this, "panTotalSelecionado"};

  void cboLayout_Click();
  void cmdBrowse_Click();
  void tabNFP_Click(int PreviousTab);
  void lvwNotas_ItemCheck(ui::ListItem& Item);
  void lvwNotas_DblClick();
  void cmdMarcar_Click();
  void cmdDesmarcar_Click();
  void cmdInclusao_Click();
  void cmdRetificacao_Click();
  void chkNCM_Click();
  void chkTelefone_Click();
  void cmdGerar_Click();
  void tbrNFP_ButtonClick(ui::ToolbarButton& Button);
  void cmdSair_Click();

  // The selection key of the list shown; empty before the first list.
  const std::string& selection() const { return selection_; }
  std::string path() const { return folder_ + file_name_; }

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  void lay_out();
  bool choices_made();
  void rebuild_list();
  void Atualiza_Selecionadas();
  // The function an item is sent with: "I", "R", or "" when it is not checked.
  static std::string function_of(const ui::ListItem& item);
  void write_functions();
  void set_all_texts(const char* text);

  std::string selection_;
  std::string folder_;
  std::string file_name_;
};

}  // namespace exports::nfp
