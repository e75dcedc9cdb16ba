// frmProduct_Composicao_Descricao_Novo, "Composição de Descrição": the step-by-step wizard that
// asks the questions of a group one at a time, in their order, each with its answers; F10 goes
// on, F2 goes back. After the last question and a confirmation it leaves a description, a
// technical description and a nickname composed from the answers.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/panel.h"
#include "platform/ui/report_control.h"
#include "platform/ui/text_box.h"
#include "products/descriptions/question_store.h"

namespace products::descriptions {

class frmProduct_Composicao_Descricao_Novo : public ui::Form {
 public:
  frmProduct_Composicao_Descricao_Novo();

  void Origem(int origin) { origin_ = origin; }
  bool Success() const { return success_; }

  ui::ComboBox cboGrupo_Pergunta{this, "cboGrupo_Pergunta", ui::vbComboDropdownList};
  ui::ComboBox cboPergunta{this, "cboPergunta", ui::vbComboDropdownList};
  ui::Panel panObrigatoriedade{this, "panObrigatoriedade"};
  ui::TextBox txtLocalizar{this, "txtLocalizar"};
  ui::ReportControl rptRespostas{this, "rptRespostas"};
  ui::CommandButton cmdNova_Resposta{this, "cmdNova_Resposta", "Nova Resposta"};
  ui::CommandButton cmdAnterior{this, "cmdAnterior", "[F2] Cancelar"};
  ui::CommandButton cmdProxima_Pergunta{this, "cmdProxima_Pergunta", "[F10] Próxima >>"};
  ui::Frame grpLabel{this, "grpLabel", "Resultado da Composição"};
  ui::TextBox txtDescricao{this, "txtDescricao"};
  ui::TextBox txtDescricao_Tecnica{this, "txtDescricao_Tecnica"};
  ui::TextBox txtApelido{this, "txtApelido"};

  void Carregar_Perguntas();
  void cmdProxima_Pergunta_Click();
  void cmdAnterior_Click();
  void cmdNova_Resposta_Click();
  void Localizar_Resposta(const std::string& text);
  int position() const { return cboPergunta.ListIndex(); }

 protected:
  void Form_Load() override;
  void Form_KeyDown(int& KeyCode, int Shift) override;

 private:
  void Carregar_Respostas(int question);
  void move_to(int position);
  void Compor_Descricao();
  void Atualizar_Botoes();

  int origin_ = 0;
  bool success_ = false;
  std::vector<Question> questions_;
  std::vector<std::string> full_, brief_;
};

}  // namespace products::descriptions
