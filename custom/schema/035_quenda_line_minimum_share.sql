-- The least share, in percent, that the second seller of a product line sold by another
-- branch must get on the firm's budgets (zero or less: no least share).
ALTER TABLE Linha_Produto ADD COLUMN IF NOT EXISTS lnprd_numeric_01 numeric(18, 4) DEFAULT 0;
