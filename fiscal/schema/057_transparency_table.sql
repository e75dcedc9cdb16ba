-- The IBPT approximate tax-burden table, as the transparency-law import writes it: one row per
-- line of the published file.
ALTER TABLE Tabela_Lei_Transparencia
  ADD COLUMN IF NOT EXISTS ltra_codigo_ex citext,
  ADD COLUMN IF NOT EXISTS ltra_descricao citext,
  ADD COLUMN IF NOT EXISTS ltra_vigencia_inicio timestamp,
  ADD COLUMN IF NOT EXISTS ltra_vigencia_fim timestamp,
  ADD COLUMN IF NOT EXISTS ltra_chave citext,
  ADD COLUMN IF NOT EXISTS ltra_versao citext,
  ADD COLUMN IF NOT EXISTS ltra_fonte citext;
