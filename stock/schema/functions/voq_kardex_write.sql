-- The kardex row writer: one row under the posting lock of its product and warehouse, linked
-- to the first source document given (whose number it takes; "" when that document does not
-- exist), in one call; a posting passes the change of its free quantity too, made before the
-- row, which records the balance. Locks in the one order of every stock path: the posting
-- lock, then the product's balance rows, then the kardex. A row dated at or after the latest
-- row of its product in the warehouse (whatever its minute) is written with its balance and
-- average cost worked out from that row, which is what the replay would give it; any other
-- row, or one the replay would refuse, is written and replayed from its minute on. An exit
-- that leaves the balance below zero, at its own date or at any later row, raises when its
-- movement type does not allow negative stock (`moty_stock_negative` = 0), inside the caller's transaction and under the lock, so
-- two workstations cannot both pass an earlier check. Returns the new key and the number.
CREATE OR REPLACE FUNCTION voq_kardex_write(
  p_data timestamp, p_prod citext, p_moty citext, p_tipo citext, p_qtde numeric, p_almx citext,
  p_fiou citext, p_fiin citext, p_buac citext, p_pror citext, p_prom citext, p_acer citext,
  p_osit citext, p_oser citext, p_fiit citext, p_docu citext, p_memo citext, p_cuse citext,
  p_custo numeric, p_transf citext, p_ignorar boolean, p_cust citext, p_dist citext,
  p_ente citext DEFAULT NULL, p_site citext DEFAULT NULL, p_free_delta numeric DEFAULT NULL)
RETURNS TABLE (kard_key bigint, document_number citext) LANGUAGE plpgsql AS $$
DECLARE
  link text := '';
  number citext := p_docu;
  new_key bigint;
  kind text := upper(COALESCE(p_tipo, ''));
  type_desc citext;
  type_found boolean := false;
  keeps_cost boolean;
  tail boolean := false;
  prev_date timestamp;
  prev_balance numeric;
  prev_average numeric;
  b numeric := 0;
  a numeric := 0;
  c numeric;
  q numeric;
  row_cost numeric;
  stock_key citext;
  stock_free numeric;
  stock_lock numeric;
  reserved numeric;
  negative_allowed boolean;
  after_balance numeric;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtextextended(lower(p_prod::text) || chr(1) || lower(p_almx::text), 0));
  PERFORM 1 FROM Stock WHERE stoc_prod_fkey = p_prod AND stoc_almx_fkey = p_almx
    ORDER BY stoc_pkey FOR UPDATE;
  IF p_free_delta IS NOT NULL THEN
    PERFORM voq_stock_move_free(p_ente, p_site, p_prod, p_almx, p_free_delta, upper(p_tipo) = 'E');
  END IF;
  IF btrim(COALESCE(p_fiou, '')) <> '' THEN
    link := 'fiou'; number := COALESCE((SELECT fiou_docu_numb FROM Fiscal_Document_Out WHERE fiou_pkey = p_fiou), '');
  ELSIF btrim(COALESCE(p_fiin, '')) <> '' THEN
    link := 'fiin'; number := COALESCE((SELECT fiin_code FROM Fiscal_Document_In WHERE fiin_pkey = p_fiin), '');
  ELSIF btrim(COALESCE(p_buac, '')) <> '' THEN
    link := 'buac'; number := COALESCE((SELECT buac_code FROM Buyer_Account WHERE buac_pkey = p_buac), '');
  ELSIF btrim(COALESCE(p_pror, '')) <> '' THEN
    link := 'pror';
    EXECUTE 'SELECT pror_docu_numb FROM Production_Order WHERE pror_pkey = $1' INTO number USING p_pror;
    number := COALESCE(number, '');
  ELSIF btrim(COALESCE(p_acer, '')) <> '' THEN
    link := 'acer';
    EXECUTE 'SELECT acer_docu_numb FROM Acerto_Financeiro WHERE acer_pkey = $1' INTO number USING p_acer;
    number := COALESCE(number, '');
  ELSIF btrim(COALESCE(p_osit, '')) <> '' THEN
    link := 'osit';
    EXECUTE 'SELECT oser_docu_numb FROM OS_Itens INNER JOIN OS ON osit_oser_fkey = oser_pkey WHERE osit_pkey = $1'
      INTO number USING p_osit;
    number := COALESCE(number, '');
  ELSIF btrim(COALESCE(p_oser, '')) <> '' THEN
    link := 'oser';
    EXECUTE 'SELECT oser_docu_numb FROM OS WHERE oser_pkey = $1' INTO number USING p_oser;
    number := COALESCE(number, '');
  END IF;

  SELECT moty_desc, COALESCE(moty_devo_compra, 0) <> 0, COALESCE(moty_stock_negative, 0) <> 0, true
    INTO type_desc, keeps_cost, negative_allowed, type_found
    FROM Moviment_Type WHERE moty_pkey = p_moty;
  type_found := COALESCE(type_found, false);

  -- The short way: an entry or an exit of a known type with a quantity, after every row.
  IF type_found AND kind IN ('E', 'S') AND p_qtde IS NOT NULL AND p_data IS NOT NULL THEN
    -- The latest dated row, in one read: none after the new row, and it is the row before.
    tail := true;
    SELECT kard_data, kard_actu_qtde + kard_lock_qtde, kard_custo_medio
      INTO prev_date, prev_balance, prev_average
      FROM Kardex
     WHERE lower(kard_prod_fkey::text) COLLATE "C" = lower(p_prod::text)
       AND lower(kard_almx_fkey::text) COLLATE "C" = lower(p_almx::text) AND kard_data IS NOT NULL
     ORDER BY kard_data DESC, kard_orde DESC LIMIT 1;
    IF FOUND AND prev_date > p_data THEN
      tail := false;
    ELSIF FOUND THEN
      IF prev_balance IS NULL OR prev_average IS NULL THEN
        tail := false;  -- the replay names the row it cannot go on from
      END IF;
      b := round(prev_balance, 12);
      a := prev_average;
    END IF;
    keeps_cost := keeps_cost OR COALESCE(p_ignorar, false);
    -- the values as the row stores them, which the replay reads back
    q := p_qtde::numeric(19,6);
    row_cost := p_custo::numeric(19,4);
    IF kind = 'S' THEN
      q := -q;
    END IF;
    IF kind = 'S' AND NOT keeps_cost THEN
      c := a;
      row_cost := a;  -- an ordinary exit leaves at the average cost
    ELSIF row_cost IS NULL THEN
      tail := false;  -- the replay refuses a row without cost
    ELSE
      c := row_cost;
    END IF;
  END IF;

  IF tail THEN
    b := round(b, 12); q := round(q, 12); a := round(a, 12); c := round(c, 12);
    a := voq_kardex_average(p_prod, p_almx, NULL, b, q, a, c);
    b := b + q;
  END IF;

  INSERT INTO Kardex (kard_data, kard_regi_date, kard_moty_fkey, kard_moty_desc, kard_tipo,
    kard_prod_fkey, kard_qtde, kard_actu_qtde, kard_lock_qtde, kard_fiou_fkey, kard_fiin_fkey,
    kard_buac_fkey, kard_pror_fkey, kard_prom_fkey, kard_acer_fkey, kard_osit_fkey,
    kard_oser_fkey, kard_fiit_fkey, kard_docu_numb, kard_memo, kard_cuse_fkey, kard_custo_medio,
    kard_custo, kard_almx_fkey, kard_transf_almx_chave, kard_custo_ignorar_recalculo,
    kard_terceiros_cust_fkey, kard_terceiros_dist_fkey)
  SELECT p_data, GETDATE(), p_moty, COALESCE(type_desc, ''), p_tipo, p_prod,
    p_qtde, CASE WHEN tail THEN b ELSE COALESCE(balance.free, 0) END,
    CASE WHEN tail THEN 0 ELSE COALESCE(balance.reserved, 0) END,
    CASE WHEN link = 'fiou' THEN p_fiou END, CASE WHEN link = 'fiin' THEN p_fiin END,
    CASE WHEN link = 'buac' THEN p_buac END, CASE WHEN link = 'pror' THEN p_pror END,
    CASE WHEN link = 'pror' AND btrim(COALESCE(p_prom, '')) <> '' THEN p_prom END,
    CASE WHEN link = 'acer' THEN p_acer END, CASE WHEN link = 'osit' THEN p_osit END,
    CASE WHEN link = 'oser' THEN p_oser END, NULLIF(p_fiit, ''), number, p_memo, p_cuse,
    CASE WHEN tail THEN a ELSE 0 END, CASE WHEN tail THEN row_cost ELSE p_custo END,
    p_almx, CASE WHEN btrim(COALESCE(p_transf, '')) <> '' THEN p_transf END, COALESCE(p_ignorar, false),
    CASE WHEN btrim(COALESCE(p_cust, '')) <> '' THEN p_cust END,
    CASE WHEN btrim(COALESCE(p_cust, '')) = '' AND btrim(COALESCE(p_dist, '')) <> '' THEN p_dist END
    FROM (SELECT sum(stoc_actu_qty) AS free, sum(stoc_lock_qty) AS reserved FROM Stock
           WHERE NOT tail AND stoc_prod_fkey = p_prod AND stoc_almx_fkey = p_almx) AS balance
  RETURNING kard_pkey INTO new_key;

  IF tail THEN
    -- The balance row as the replay leaves it: reserved is the sum of its reservations, free
    -- plus reserved the balance of the new row.
    SELECT stoc_pkey, stoc_actu_qty, stoc_lock_qty,
           (SELECT COALESCE(sum(stol_qty), 0) FROM Stock_Lock WHERE stol_stoc_fkey = stoc_pkey)
      INTO stock_key, stock_free, stock_lock, reserved
      FROM Stock WHERE stoc_prod_fkey = p_prod AND stoc_almx_fkey = p_almx
     ORDER BY stoc_pkey LIMIT 1;
    IF stock_key IS NOT NULL THEN
      IF stock_lock IS DISTINCT FROM reserved THEN
        UPDATE Stock SET stoc_lock_qty = reserved WHERE stoc_pkey = stock_key;
      END IF;
      IF round(COALESCE(stock_free, 0) + reserved, 2) IS DISTINCT FROM round(b, 2) THEN
        UPDATE Stock SET stoc_actu_qty = b - reserved WHERE stoc_pkey = stock_key;
      END IF;
    END IF;
    after_balance := b;
  ELSE
    PERFORM voq_recalculate_kardex(p_prod, p_almx, p_data);
    IF kind = 'S' AND NOT COALESCE(negative_allowed, true) THEN
      -- A row dated before others must not take any later balance below zero: the lowest
      -- balance from the new row on, not only the latest one.
      SELECT min(k.kard_actu_qtde + k.kard_lock_qtde) INTO after_balance
        FROM Kardex k, (SELECT kard_data AS d, kard_orde AS o FROM Kardex
                         WHERE kard_pkey = new_key) AS me
       WHERE k.kard_prod_fkey = p_prod AND k.kard_almx_fkey = p_almx
         AND k.kard_data IS NOT NULL
         AND (k.kard_data > me.d OR (k.kard_data = me.d AND k.kard_orde >= me.o));
    END IF;
  END IF;
  IF kind = 'S' AND NOT COALESCE(negative_allowed, true) AND round(after_balance, 6) < 0 THEN
    RAISE EXCEPTION 'Saldo insuficiente: a saída de % do produto % (%) no almoxarifado % deixaria o estoque em %, e o tipo de movimentação % não permite estoque negativo.',
      trim_scale(p_qtde), p_prod, COALESCE((SELECT prod_desc FROM Product WHERE prod_pkey = p_prod), ''),
      p_almx, trim_scale(round(after_balance, 6)), p_moty USING ERRCODE = 'VQK02';
  END IF;
  kard_key := new_key;
  document_number := number;
  RETURN NEXT;
END $$;
