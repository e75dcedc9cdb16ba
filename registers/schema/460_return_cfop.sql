-- The CFOP a return of goods moved under this one takes (5.102 returned as 1.202).
ALTER TABLE Fiscal_Classification
  ADD COLUMN IF NOT EXISTS cfop_devolucao citext;
