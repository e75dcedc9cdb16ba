// frmCheques_Disponiveis, "Seleção de Cheques": the cheques with which titles are settled,
// chosen among those linked to the titles, those still to deposit or all; the marked cheques
// must make up the required amount exactly. It writes nothing: the caller takes
// ChequesSelecionados when Sucess is true.
#pragma once

#include <string>
#include <vector>

#include "finance/engine/Cls_FinanceMoviment.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/option_button.h"
#include "platform/ui/panel.h"

class frmCheques_Disponiveis : public ui::Form {
 public:
  static constexpr int kValor = 5, kPkey = 7;  // list sub-items

  frmCheques_Disponiveis();

  void AddAccount(const std::string& sTitulo_Pkey) { titles_.push_back(sTitulo_Pkey); }
  void SetNatureza(int natureza) { natureza_ = natureza; }
  void SetValor_Requisitado(vb::Currency value);
  void RefreshGrid();
  bool Sucess() const { return sucess_; }
  const std::vector<finance::Cls_Finance_Check_Collection>& ChequesSelecionados() const {
    return selected_;
  }

  void cmdMarcar_Click(int index);
  void cmdSelecionar_Click();
  void cmdCancelar_Click();

  ui::Label lblAjuda{this, "lblAjuda",
                     "Abaixo são exibidos os cheques atrelados ao Título selecionado. Escolha "
                     "aqueles que deverão participar da Baixa do Título. Não será permitido "
                     "selecionar um valor total superior ao valor do(s) título(s) que serão "
                     "baixados. Após a baixa, o status do cheque passará para DEPOSITADO"};
  ui::Label lblExibir{this, "lblExibir", "Exibir Cheques"};
  ui::OptionButton optAtreladosNF{this, "optAtreladosNF", "Somente os Atrelados ao Título"};
  ui::OptionButton optCadastrados{this, "optCadastrados", "Somente À Depositar"};
  ui::OptionButton optTodos{this, "optTodos", "TODOS"};
  ui::CommandButton cmdRefresh{this, "cmdRefresh", "&Atualizar"};
  ui::ListView lvwCheques{this, "lvwCheques"};
  ui::CommandButton cmdMarcar0{this, "cmdMarcar0", "&Marcar Todos"};
  ui::CommandButton cmdMarcar1{this, "cmdMarcar1", "&Desmarcar Todos"};
  ui::Panel panTotal{this, "panTotal"};
  ui::Panel panRequisitado{this, "panRequisitado"};
  ui::CommandButton cmdSelecionar{this, "cmdSelecionar", "&Selecionar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Cancelar"};

 protected:
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;

 private:
  vb::Currency selected_total() const;
  void update_total();

  std::vector<std::string> titles_;
  int natureza_ = 0;
  vb::Currency required_;
  bool sucess_ = false;
  std::vector<finance::Cls_Finance_Check_Collection> selected_;
  std::vector<vb::Currency> values_;  // the listed cheques' values, in list order
};
