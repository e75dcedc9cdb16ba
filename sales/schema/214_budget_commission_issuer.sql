-- The commission issuer of a budget (a customer that invoices the sale and pays the firm a
-- commission) with its percentage, carried to the order the budget becomes.
ALTER TABLE Sell_Order_Budget
  ADD COLUMN IF NOT EXISTS sebu_emitente_comissao_cust_fkey citext,
  ADD COLUMN IF NOT EXISTS sebu_emitente_comissao_percentual numeric(19,4) DEFAULT 0;
