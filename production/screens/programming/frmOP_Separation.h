// frmOP_Separation, "Registro de Separação de Materiais": records the separated total of one
// component line of a production order, typed as a new total or as a quantity to add, with an
// observation, and lists the line's earlier separations. frmOP_Separacao_Lote, "Separação em
// Grupo", sets the separated totals of many lines of one order at once. Both log every entry
// with the line's new total; neither moves stock.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/list_view.h"
#include "platform/ui/numeric_edit.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/task_dialog.h"
#include "platform/ui/text_box.h"
#include "production/programming/separation_store.h"

namespace production {

class frmOP_Separation : public ui::Form {
 public:
  frmOP_Separation();

  // Shows the line's figures and its log.
  void VoqLoad(const std::string& poit_pkey);
  bool Sucess() const { return success_; }
  void cmdSalvar_Click();
  void cmdFechar_Click();
  void txtQtde_Change();
  void txtQtde_Somar_Change();

  ui::Frame fraProduto{this, "fraProduto", "Componente"};
  ui::Panel panProdutoSelecionado{this, "panProdutoSelecionado"};
  ui::Panel panRequisitado{this, "panRequisitado"};
  ui::Panel panSeparado{this, "panSeparado"};
  ui::Panel panPendente{this, "panPendente"};
  ui::NumericEdit txtQtde{this, "txtQtde", 2};
  ui::NumericEdit txtQtde_Somar{this, "txtQtde_Somar", 2};
  ui::TextBox txtMemo{this, "txtMemo"};
  ui::Frame fraHistorico{this, "fraHistorico", "Histórico das Separações"};
  ui::ListView lvwSeparacoes{this, "lvwSeparacoes"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Lançar!"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Sair"};

 protected:
  void Form_Load() override;

 private:
  double separated_shown() const;
  std::string line_;
  double read_separated_ = 0;
  bool success_ = false, echo_ = false;
};

class frmOP_Separacao_Lote : public ui::Form {
 public:
  enum : int {
    kColMark = 0,
    kColCode,
    kColDesc,
    kColUnit,
    kColRequired,
    kColSeparate,
    kColLine,
    kCols
  };

  frmOP_Separacao_Lote();

  void VoqLoad(const std::string& pror_pkey);
  void Formata_Itens();
  void cmdSalvar_Click();
  // The check of a quantity typed in "Separar" of the line.
  void rptSep_ValueChanging(const std::string& line, vb::Variant& value, bool& cancel);

  ui::ReportControl rptSep{this, "rptSep"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Separar"};
  ui::CommandButton cmdFechar{this, "cmdFechar", "&Fechar"};
  ui::TaskDialog tskDialog{this, "tskDialog"};

 protected:
  void Form_Load() override;

 private:
  int task(const std::string& instruction, const std::string& text, int buttons, int icon);
  std::string pror_pkey_;
  std::vector<separation::GroupLine> lines_;
};

}  // namespace production
