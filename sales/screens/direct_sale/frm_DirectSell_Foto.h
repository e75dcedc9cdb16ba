// frm_DirectSell_Foto, " Inserir Imagem": the small and the large picture of a direct-sale
// product, side by side. Each slot opens a BMP or JPEG file (its size shown in pixels), is
// cleared, or is fitted to its frame. The caller copies its pictures and their pending changes
// (the Tag: empty, a file's path, or "EXCLUIR") in before showing it and back out when
// Success says "&Salvar" closed it.
#pragma once

#include <array>
#include <functional>
#include <string>

#include "platform/ui/check_box.h"
#include "platform/ui/command_button.h"
#include "platform/ui/form.h"
#include "platform/ui/frame.h"
#include "platform/ui/label.h"
#include "platform/ui/picture_box.h"

namespace sales::direct_sale {

class frm_DirectSell_Foto : public ui::Form {
 public:
  frm_DirectSell_Foto();

  bool Success() const { return success_; }

  std::array<ui::Frame, 2> panImage{
      {{this, "panImage", "Foto Pequena"}, {this, "panImage", "Foto Grande"}}};
  std::array<ui::CheckBox, 2> chkFoto_Redimensionar{
      {{this, "chkFoto_Redimensionar", " Redimensionar para caber na tela"},
       {this, "chkFoto_Redimensionar", " Redimensionar para caber na tela"}}};
  std::array<ui::Image, 2> imgFoto{{{this, "imgFoto"}, {this, "imgFoto"}}};
  std::array<ui::CommandButton, 2> cmdFoto_Abrir{
      {{this, "cmdFoto_Abrir", "&Abrir..."}, {this, "cmdFoto_Abrir", "A&brir..."}}};
  std::array<ui::CommandButton, 2> cmdFoto_Novo{
      {{this, "cmdFoto_Novo", "&Limpar"}, {this, "cmdFoto_Novo", "Lim&par"}}};
  std::array<ui::Label, 2> lblFoto_Dimensao{
      {{this, "lblFoto_Dimensao", "Dimensões: 0 x 0 Pixels"},
       {this, "lblFoto_Dimensao", "Dimensões: 0 x 0 Pixels"}}};
  ui::CommandButton cmdClose{this, "cmdClose", "&Salvar"};
  ui::CommandButton cmdCancelar{this, "cmdCancelar", "&Fechar"};

  void cmdFoto_Abrir_Click(int index);
  void cmdFoto_Novo_Click(int index);
  void chkFoto_Redimensionar_Click(int index);
  void cmdClose_Click();
  void cmdCancelar_Click();

 protected:
  void Form_Load() override;

 private:
  bool success_ = false;
};

// A picture slot: the user opens a BMP or JPEG file into it (cancelling the file dialog clears
// it; a file that is no such picture is refused with a message and the slot kept). `copy`, when
// given, makes the copy of the file that is shown and stored (empty: the file itself); failing
// that, `failure` is added to the refusal's message.
using PictureCopy = std::function<std::string(const std::string& path, std::string& failure)>;
void open_picture_slot(ui::Image& image, ui::Label& dimension, const PictureCopy& copy = {});
// Clears the slot: its stored picture is removed when the product is saved.
void clear_picture_slot(ui::Image& image, ui::Label& dimension);

// The picture button of the direct-sale form: shows a fresh dialog with the holders' pictures
// and pending changes, and copies them back when it was closed with "&Salvar".
void edit_pictures(std::array<ui::Image, 2>& holders);

}  // namespace sales::direct_sale
