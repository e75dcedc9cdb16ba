// The sales orders page of the settings editor: a manager's authorisation, defaults taken from
// the customer, entry rules, the default note texts, the discount limit and the follow-up of
// orders whose products have no production order. It also shows the second copies of the
// settings shared with budgets, which the budgets page owns, loads and saves.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/ui/lookup_field.h"
#include "platform/ui/tab_control.h"
#include "shell/screens/settings_pages/frmControl_Panel_Settings.h"
#include "shell/screens/settings_pages/settings_page_budgets.h"
#include "shell/settings_pages/settings_page.h"

namespace shell {

inline constexpr const char* kReminderIncompleteInstruction = "Parâmetro Incompleto";
inline constexpr const char* kReminderIncompleteText =
    "Você habilitou o parâmetro \"Gerar lembrete informando sobre produtos sem Ordem de "
    "Produção\" mas não preencheu o parâmetro \"Evento e Lembrete direcionados ao colaborador:\". "
    "Os dois parâmetros precisam ser preenchidos em conjunto.";

class OrdersSettingsPage : public SettingsPage {
 public:
  OrdersSettingsPage(frmControl_Panel_Settings& editor, BudgetsSettingsPage& budgets);

  void lay_out() override;
  void load() override;
  void collect(SettingsSave& save) const override;
  // Refused while the reminder is on without its employee.
  bool ready_to_save() override;

  ui::CheckBox& check(std::string_view key) const;

  ui::Label lblManagerNote{&editor(), "lblVIVI_ManagerNote",
                           "(*) Além do atributo de Gerência, é necessário que o usuário possua "
                           "diretiva de segurança específica concedida a ele para poder "
                           "autorizar."};
  // The page's two parts: its rules, and its notes, limits and reminder.
  ui::TabControl tabVIVI{&editor(), "tabVIVI", 2};
  ui::Frame fraSwitches{&editor(), "fraVIVI_Switches"};
  ui::Frame fraMemo{&editor(), "fraVIVI_Memo", "Observações Padrões do Documento"};
  ui::Frame fraReminder{&editor(), "fraVIVI_Reminder"};
  ui::TextBox txt_VIVI_MEMO_EMBALAGEM{&editor(), "txt_VIVI_MEMO_EMBALAGEM"};
  ui::TextBox txt_VIVI_MEMO_GARANTIA{&editor(), "txt_VIVI_MEMO_GARANTIA"};
  ui::TextBox txt_VIVI_MEMO_ENTREGA{&editor(), "txt_VIVI_MEMO_ENTREGA"};
  ui::CheckBox chk_VIVI_MEMO_ENTREGA_AUTO{
      &editor(), "chk_VIVI_MEMO_ENTREGA_AUTO",
      "Gerar a Observação de Entrega automaticamente baseado nas datas definidas nos itens"};
  ui::TextBox txt_VIVI_MAX_DESCONTO{&editor(), "txt_VIVI_MAX_DESCONTO"};
  ui::Label lblReminder{&editor(), "lblVIVI_Reminder",
                        "Toda vez que um Pedido de Venda possuir produtos sem Ordem de Produção "
                        "atrelada será gerado um evento de follow-up informativo."};
  ui::CheckBox chk_VIVI_REMIND_NO_PROR{
      &editor(), "chk_VIVI_REMIND_NO_PROR",
      "Gerar lembrete informando sobre produtos sem Ordem de Produção"};
  ui::Label lbl_VIVI_REMIND_NO_PROR_EMPL{&editor(), "lbl_VIVI_REMIND_NO_PROR_EMPL",
                                         "Evento e Lembrete direcionados ao colaborador:"};
  ui::CodeDescription per_VIVI_REMIND_NO_PROR_EMPL{&editor(), "per_VIVI_REMIND_NO_PROR_EMPL"};

  // The reminder is switched on without the employee who receives it.
  bool reminder_incomplete() const;

 private:
  void seller_1_changed();
  void reminder_changed();
  // Runs the editor's save only when the reminder is complete.

  BudgetsSettingsPage& budgets_;
  std::vector<std::unique_ptr<ui::CheckBox>> switches_;
};

}  // namespace shell
