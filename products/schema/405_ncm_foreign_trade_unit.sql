-- The unit an NCM prescribes for foreign trade, from which the outgoing document viewer derives
-- its items' unit masks.
ALTER TABLE Classificacao_Fiscal ADD COLUMN IF NOT EXISTS clfi_unidade_ex citext;
