-- The check list of an order's critical analysis: the register of verification items (put in
-- from outside), the answers per order and item, and the order's check-list memo and receipt
-- date. Answer keys are whole numbers given inside the saving transaction, under the table's
-- lock, and unique.
CREATE TABLE IF NOT EXISTS Check_List (
  chkl_pkey citext PRIMARY KEY,
  chkl_nome citext,
  chkl_grupo citext,
  chkl_tipo citext,
  chkl_obrigatorio smallint DEFAULT 0,
  chkl_inativo smallint DEFAULT 0,
  chkl_ordem integer DEFAULT 0
);

CREATE TABLE IF NOT EXISTS Sell_Order_Check_List (
  socl_pkey bigint PRIMARY KEY,
  socl_vivi_fkey citext,
  socl_chkl_fkey citext,
  socl_valor citext,
  socl_observacoes citext
);
CREATE INDEX IF NOT EXISTS sell_order_check_list_order ON Sell_Order_Check_List (socl_vivi_fkey);

ALTER TABLE Sell_Order ADD COLUMN IF NOT EXISTS vivi_memo_chkl citext;
