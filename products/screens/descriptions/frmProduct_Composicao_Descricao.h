// frmProduct_Composicao_Descricao, "Composição de Descrição": a product's description, alias
// and technical description composed from the answers to a question group, its questions shown
// as a tree with one answer cell each. Save hands the texts to the product card. Entitled users
// create missing answers on the spot; a supervisor opens the questionnaires' configuration.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"

namespace products::descriptions {

// The answer cell's values: not answered, not applicable, create an answer.
inline constexpr int kNotAnswered = -1;
inline constexpr int kNotApplicable = 0;

class frmProduct_Composicao_Descricao : public ui::Form {
 public:
  frmProduct_Composicao_Descricao();

  void Origem(int origin) { origin_ = origin; }
  bool Success() const { return success_; }

  ui::ComboBox cboGrupo_Pergunta{this, "cboGrupo_Pergunta", ui::vbComboDropdownList};
  ui::ReportControl rptPerguntas{this, "rptPerguntas"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::TextBox txtApelido{this, "txtApelido"};
  ui::TextBox txtDescricao_Tecnica{this, "txtDescricao_Tecnica"};
  ui::CommandButton cmdSalvar{this, "cmdSalvar", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};
  ui::CommandButton cmdConfig{this, "cmdConfig", "&Configurações"};

  void Carregar_Lista();
  // The grid record that shows the parent of the classification; null when none does.
  ui::ReportRecord* IsChild_Classificacao(const std::string& classification);
  void Compor_Descricao();
  void cmdSalvar_Click();
  void cmdCancelar_Click();
  void cmdConfig_Click();
  // The grid's notification before an answer cell changes.
  void rptPerguntas_ValueChanging(ui::ReportRow& row, ui::ReportColumn& column,
                                  ui::ReportRecordItem& item, vb::Variant& value, bool& cancel);
  // The choices of the row's question, offered when its answer cell is edited.
  void offer_choices(ui::ReportRow& row);

 protected:
  void Form_Load() override;

 private:
  void Carregar_Grupos();
  void Limpar_Campos();
  void Formatar_Lista();

  int origin_ = 0;
  bool success_ = false;
  struct Choice {
    int value;
    std::string caption;
  };
  std::map<int, std::vector<Choice>> choices_;  // by question
};

}  // namespace products::descriptions
