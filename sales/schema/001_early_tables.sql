-- Tables of this area that earlier areas read, with the columns known so far; the issue that
-- builds this area completes them in later files.

-- Budgets and sales orders (sales): what the document numbering reads.
CREATE TABLE Sell_Order_Budget (
  sebu_pkey citext PRIMARY KEY,
  sebu_ente citext,
  sebu_site citext,
  sebu_docu_numb citext,
  sebu_revisao_proxima citext      -- the budget that revises this one
);
CREATE INDEX sell_order_budget_docu_numb ON Sell_Order_Budget (sebu_ente, sebu_site, sebu_docu_numb);

CREATE TABLE Sell_Order (
  vivi_pkey citext PRIMARY KEY,
  vivi_ente citext,
  vivi_site citext,
  vivi_docu_numb citext,
  vivi_regi_date timestamp,
  vivi_sell_fkey citext
);
CREATE INDEX sell_order_docu_numb ON Sell_Order (vivi_ente, vivi_site, vivi_docu_numb);

-- Named price lists, each in force until its end date, for one branch or (empty) all.
CREATE TABLE Produto_Lista_Preco (
  prolp_id integer PRIMARY KEY,
  prolp_nome citext,
  prolp_data_vigencia_fim timestamp,
  prolp_filial citext
);

-- Cash-desk operators: an employee may log on to the cash desk when a row of his key is here.
CREATE TABLE cashier (
  cash_pkey citext PRIMARY KEY
);

-- Flow interception: the rows a session's interception procedures stage (deleted when the
-- session ends) and the events they raise (kept seven days).
CREATE TABLE Interceptacao_Fluxo_Sell_Order (iflx_sessa_id bigint);
CREATE INDEX interceptacao_fluxo_sell_order_sessao ON Interceptacao_Fluxo_Sell_Order (iflx_sessa_id);
CREATE TABLE Interceptacao_Fluxo_Sell_Order_Iten (iflx_sessa_id bigint);
CREATE INDEX interceptacao_fluxo_sell_order_iten_sessao
  ON Interceptacao_Fluxo_Sell_Order_Iten (iflx_sessa_id);
CREATE TABLE Interceptacao_Fluxo_Eventos (ifevt_data timestamp);
