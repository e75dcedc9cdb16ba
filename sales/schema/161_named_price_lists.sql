-- Named price lists: their code, validity, creator, notes and the numbered list each replaces
-- within its branch; the items' markup, write time and composition note.
ALTER TABLE Produto_Lista_Preco
  ADD COLUMN IF NOT EXISTS prolp_codigo citext,
  ADD COLUMN IF NOT EXISTS prolp_data_vigencia_inicio timestamp,
  ADD COLUMN IF NOT EXISTS prolp_data_criacao timestamp,
  ADD COLUMN IF NOT EXISTS prolp_criacao_cuse_fkey citext,
  ADD COLUMN IF NOT EXISTS prolp_observacoes citext,
  ADD COLUMN IF NOT EXISTS prolp_joke_02 citext;
CREATE INDEX IF NOT EXISTS produto_lista_preco_branch_list
  ON Produto_Lista_Preco (prolp_filial, prolp_joke_01);

ALTER TABLE Produto_Lista_Preco_Item
  ADD COLUMN IF NOT EXISTS plpit_markup numeric(19, 4) DEFAULT 0,
  ADD COLUMN IF NOT EXISTS plpit_upda_date timestamp,
  ADD COLUMN IF NOT EXISTS plpit_observacoes citext;
