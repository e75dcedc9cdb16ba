-- The items of a financial settlement, as far as the sales order entry reads them: the order a
-- settlement item refers to. The settlement desk completes the table.
CREATE TABLE IF NOT EXISTS Acerto_Financeiro_Itens (
  acit_pkey citext PRIMARY KEY DEFAULT NEWID(),
  acit_vivi_fkey citext
);
CREATE INDEX IF NOT EXISTS acerto_financeiro_itens_order ON Acerto_Financeiro_Itens (acit_vivi_fkey);
