-- The kardex replay of one product in one warehouse from the minute of a moment on: running
-- balance and moving average cost per row (voq_kardex_average), ordinary exits repriced at the
-- average, then the balance row brought in line with the reservations and the kardex. One
-- ordered read, one batched update. A row that cannot be replayed (no quantity, no cost, an
-- opening without balance, an average past the column) raises, naming the product, the
-- warehouse and the row, so the caller's whole transaction rolls back and later postings dated
-- after that row still go on.
CREATE OR REPLACE FUNCTION voq_recalculate_kardex(p_prod citext, p_almx citext, p_from timestamp)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  start_minute timestamp := date_trunc('minute', p_from);
  holder boolean;  -- read when a cancellation row needs it
  b numeric := 0;   -- balance
  a numeric := 0;   -- average cost
  c numeric := 0;   -- row cost
  q numeric;
  t text;
  kind text;
  reprice boolean;
  r record;
  keys bigint[] := '{}';
  balances numeric[] := '{}';
  averages numeric[] := '{}';
  costs numeric[] := '{}';
  stock_key citext;
  reserved numeric;
  stock_free numeric;
  stock_lock numeric;
  physical numeric;
BEGIN
  PERFORM pg_advisory_xact_lock(hashtextextended(lower(p_prod::text) || chr(1) || lower(p_almx::text), 0));

  SELECT kard_pkey, kard_actu_qtde + kard_lock_qtde AS balance, kard_custo_medio INTO r
    FROM Kardex
   WHERE kard_prod_fkey = p_prod AND kard_almx_fkey = p_almx AND kard_data < start_minute
   ORDER BY kard_data DESC, kard_orde DESC LIMIT 1;
  IF FOUND THEN
    IF r.balance IS NULL OR r.kard_custo_medio IS NULL THEN
      RAISE EXCEPTION 'O kardex do produto % no almoxarifado % não pode ser recalculado: a movimentação % não tem saldo ou custo médio.',
        p_prod, p_almx, r.kard_pkey USING ERRCODE = 'VQK01';
    END IF;
    b := round(r.balance, 12);
    a := r.kard_custo_medio;
  END IF;

  FOR r IN
    SELECT k.kard_pkey, k.kard_tipo, k.kard_qtde, k.kard_custo,
           COALESCE(k.kard_user_updt, false) OR COALESCE(k.kard_custo_ignorar_recalculo, false)
             OR COALESCE(m.moty_devo_compra, 0) <> 0 AS keeps_cost,
           k.kard_user_updt IS NULL OR k.kard_custo_ignorar_recalculo IS NULL AS flag_null,
           COALESCE(btrim(k.kard_transf_almx_chave), '') <> '' AS transfer,
           upper(COALESCE(m.moty_tipo, '')) AS moty_tipo, COALESCE(m.moty_producao, 0) <> 0 AS production
      FROM Kardex k INNER JOIN Moviment_Type m ON m.moty_pkey = k.kard_moty_fkey
     WHERE k.kard_prod_fkey = p_prod AND k.kard_almx_fkey = p_almx AND k.kard_data >= start_minute
     ORDER BY k.kard_data, k.kard_orde
  LOOP
    IF r.kard_qtde IS NULL THEN
      RAISE EXCEPTION 'O kardex do produto % no almoxarifado % não pode ser recalculado: a movimentação % não tem quantidade.',
        p_prod, p_almx, r.kard_pkey USING ERRCODE = 'VQK01';
    END IF;
    kind := upper(COALESCE(r.kard_tipo, ''));
    IF kind = 'S' THEN
      q := -r.kard_qtde;
    ELSIF kind = 'C' THEN
      t := r.moty_tipo;
      IF holder IS NULL THEN
        SELECT almx_terceiros INTO holder FROM Almoxarifados WHERE almx_pkey = p_almx;
        holder := COALESCE(holder, false);
      END IF;
      IF NOT r.production AND holder THEN
        t := CASE WHEN t = 'E' THEN 'S' ELSE 'E' END;
      END IF;
      q := CASE WHEN t = 'E' THEN -r.kard_qtde ELSE r.kard_qtde END;
    ELSE
      q := r.kard_qtde;
    END IF;

    reprice := false;
    IF kind = 'S' AND NOT r.keeps_cost AND NOT r.flag_null THEN
      IF r.kard_custo IS DISTINCT FROM a THEN
        reprice := true;
      END IF;
      c := a;
    ELSIF kind = 'C' AND r.transfer THEN
      NULL;  -- a transfer's cancellation moves at the cost of the row before
    ELSE
      IF r.kard_custo IS NULL THEN
        RAISE EXCEPTION 'O kardex do produto % no almoxarifado % não pode ser recalculado: a movimentação % não tem custo.',
          p_prod, p_almx, r.kard_pkey USING ERRCODE = 'VQK01';
      END IF;
      c := r.kard_custo;
    END IF;

    b := round(b, 12); q := round(q, 12); a := round(a, 12); c := round(c, 12);
    a := voq_kardex_average(p_prod, p_almx, r.kard_pkey, b, q, a, c);
    b := b + q;

    keys := keys || r.kard_pkey;
    balances := balances || b;
    averages := averages || a;
    costs := costs || CASE WHEN reprice THEN c END;
  END LOOP;

  IF cardinality(keys) > 0 THEN
    UPDATE Kardex k
       SET kard_actu_qtde = u.balance, kard_lock_qtde = 0, kard_custo_medio = u.average,
           kard_custo = COALESCE(u.cost, k.kard_custo)
      FROM unnest(keys, balances, averages, costs) AS u(pkey, balance, average, cost)
     WHERE k.kard_pkey = u.pkey
       -- the replayed range, so that the plan reads only its rows whatever the table holds
       AND k.kard_prod_fkey = p_prod AND k.kard_almx_fkey = p_almx AND k.kard_data >= start_minute;
  END IF;

  -- The balance row: reserved is the sum of its reservations, free plus reserved the balance of
  -- the latest kardex row.
  SELECT stoc_pkey, stoc_actu_qty, stoc_lock_qty,
         (SELECT COALESCE(sum(stol_qty), 0) FROM Stock_Lock WHERE stol_stoc_fkey = stoc_pkey)
    INTO stock_key, stock_free, stock_lock, reserved
    FROM Stock WHERE stoc_prod_fkey = p_prod AND stoc_almx_fkey = p_almx
   ORDER BY stoc_pkey LIMIT 1;
  IF stock_key IS NULL THEN
    RETURN;
  END IF;
  IF stock_lock IS DISTINCT FROM reserved THEN
    UPDATE Stock SET stoc_lock_qty = reserved WHERE stoc_pkey = stock_key;
  END IF;
  -- The latest row is the last one replayed, when there was any.
  IF cardinality(keys) > 0 THEN
    physical := b;
  ELSE
    SELECT kard_actu_qtde + kard_lock_qtde INTO physical
      FROM Kardex WHERE kard_prod_fkey = p_prod AND kard_almx_fkey = p_almx
     ORDER BY kard_data DESC, kard_orde DESC LIMIT 1;
    IF NOT FOUND THEN
      RETURN;
    END IF;
  END IF;
  IF round(COALESCE(stock_free, 0) + reserved, 2) IS DISTINCT FROM round(physical, 2) THEN
    UPDATE Stock SET stoc_actu_qty = physical - reserved WHERE stoc_pkey = stock_key;
  END IF;
END $$;
