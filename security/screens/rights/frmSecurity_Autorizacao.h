// frmSecurity_Autorizacao: the security event release screen ("Eventos de Segurança -
// Liberação de Acesso"). A manager at any workstation sees every request of the database that
// waits for a release, with its item lines, and releases one after confirming his credentials;
// he must hold the manager level and every directive the event's lines name. The waiting
// workstation learns of the release through its poll of the event row. A second tab searches
// the released events. One shared instance, not modal.
#pragma once

#include <string>

#include "platform/ui/combo_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/date_picker.h"
#include "platform/ui/form.h"
#include "platform/ui/label.h"
#include "platform/ui/list_view.h"
#include "platform/ui/panel.h"
#include "platform/ui/tab_control.h"
#include "platform/ui/text_box.h"
#include "platform/ui/toolbar.h"
#include "security/rights/security_events.h"

class frmSecurity_Autorizacao : public ui::Form {
 public:
  static constexpr const char* kAnyone = "<QUALQUER PESSOA>";

  frmSecurity_Autorizacao();

  ui::TabControl SSTab1{this, "SSTab1", 2};
  ui::CommandButton cmdSair{this, "cmdSair", "&Sair"};

  // Tab "&Eventos Aguardando Liberação".
  ui::Label lblTitulo{this, "lblTitulo", "Relação de Eventos Aguardando Liberação"};
  ui::Label lblAjuda{this, "lblAjuda"};
  ui::Toolbar tbrSecurity{this, "tbrSecurity"};
  ui::ListView lvwEventos{this, "lvwEventos"};
  ui::Panel panMemo{this, "panMemo"};
  ui::ListView lvwDetalhes{this, "lvwDetalhes"};
  ui::Panel panDetalhes{this, "panDetalhes"};

  // Tab "&Histórico de Liberações".
  ui::Label lblRequisitante{this, "lblRequisitante", "Requisitado por"};
  ui::ComboBox cboRequisitante{this, "cboRequisitante"};
  ui::Label lblLiberou{this, "lblLiberou", "Liberado por"};
  ui::ComboBox cboLiberou{this, "cboLiberou"};
  ui::Label lblDocumento{this, "lblDocumento", "Documento"};
  ui::TextBox txtDocumento{this, "txtDocumento"};
  ui::Label lblPeriodo{this, "lblPeriodo", "Liberados entre"};
  ui::DatePicker dtpInicio{this, "dtpInicio"};
  ui::Label lblA{this, "lblA", "a"};
  ui::DatePicker dtpFim{this, "dtpFim"};
  ui::CommandButton cmdLimpar{this, "cmdLimpar", "&Limpar Filtros"};
  ui::CommandButton cmdRefreshGrid{this, "cmdRefreshGrid", "Atualizar Grid"};
  ui::ListView lvwHist_Eventos{this, "lvwHist_Eventos"};
  ui::Panel panMemo_Hist{this, "panMemo_Hist"};
  ui::ListView lvwHist_Eventos_Detail{this, "lvwHist_Eventos_Detail"};

  void RefreshPendencias();
  void tbrSecurity_ButtonClick(ui::ToolbarButton& Button);
  void lvwEventos_Click();
  void lvwEventos_DblClick();
  void lvwDetalhes_Click();
  void lvwHist_Eventos_ItemClick();
  void lvwHist_Eventos_KeyUp();
  void cmdRefreshGrid_Click();
  void cmdLimpar_Click();
  void dtpInicio_Change();
  void cmdSair_Click();

 protected:
  void Form_Load() override;

 private:
  void fill_user_combo(ui::ComboBox& combo, security::EventUser who);
  void Liberar();
  // The user key an entry of a filter combo carries; blank for "<QUALQUER PESSOA>".
  static std::string combo_key(const ui::ComboBox& combo);
};
