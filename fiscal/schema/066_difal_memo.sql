-- The DIFAL memo of an outgoing document: the sharing of the interstate rate difference between
-- the states, written when the document is recalculated.
ALTER TABLE Fiscal_Document_Out_Ex
  ADD COLUMN IF NOT EXISTS fiex_memo_difal text;
