// The one behaviour of the two toolbar families of the record forms: the command dispatcher, the
// edit mode and the key handler, told apart only where the families differ (how a button is
// found and run, which rights count, message boxes or task dialogs). mod_Cadastro and
// mod_Cadastro_Codejock are the faces the forms call.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "forms/screens/masterdata/master_form.h"

namespace ui {
class Control;
class Form;
}  // namespace ui

namespace forms::detail {

// Whether a button of the form's toolbar of that kind is visible.
bool any_button_visible(ui::Form& form, ToolbarKind kind);
// Whether the form's New button is there and visible.
bool new_button_visible(ui::Form& form, ToolbarKind kind);
// Runs the command of the key through the form's own toolbar handler; false when the form has
// no button of that key.
bool run_command(MasterForm& form, ToolbarKind kind, std::string_view key);

// The edit-mode switch; `toolbar_state` applies the toolbar state of a mode.
bool set_edit_mode(ui::Form* form, ToolbarKind kind, bool editing, ui::Control* code_field,
                   const std::function<void(bool editing)>& toolbar_state);
// The edit-mode switch on the form's own toolbar.
bool set_edit_mode(MasterForm& form, ToolbarKind kind, bool editing, ui::Control* code_field);

// The command of a button key.
void dispatch(MasterForm& form, ToolbarKind kind, const std::string& key);

// The key handler.
void key_down(MasterForm& form, ToolbarKind kind, int key_code);

// The question the close box and Esc ask of a record being edited on the command-bar family.
inline constexpr const char* kLeaveEditQuestion =
    "O cadastro ainda não foi salvo! Deseja salvar antes de sair? Clique em \"Mostrar "
    "Detalhes\" para mais informações.";
inline constexpr const char* kLeaveEditDetails =
    "Você está no meio de uma edição ou criação de cadastro. Se você fechar a tela antes de "
    "salvar, perderá todos os dados que foram incluidos ou modificados. Clique em \"Sim\" "
    "para salvar os dados antes de sair.";

// What each control of the form holds, in the order of its controls.
std::vector<std::string> field_values(ui::Form& form);

// The closing prompt's answer, run on the form: Yes saves, No undoes, else cancel becomes 1;
// a save that leaves the form editing keeps it open.
void close_prompt(MasterForm& form, ToolbarKind kind, int answer_flag, int& cancel);

}  // namespace forms::detail
