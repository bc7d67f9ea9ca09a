// The wall's control surface: the grid, the source picker, power, the plan
// list, the windows and the tours, kept live by the event stream. Everything it does
// goes through the same /api/v1 the integrators use.
'use strict';

const TEXTS = {
  zh: {
    title: '拼接墙控制', offline: '未连接', online: '已连接', wall: '显示墙', selectAll: '全选', source: '信号源',
    input: '矩阵输入', switch: '切换', power: '电源', on: '开机', off: '关机', windows: '子窗口', size: '大小',
    position: '位置', open: '开子窗口', close: '关闭', plans: '预案', save: '保存模式', recall: '调用', ok: '确定',
    cancel: '取消', tokenNeeded: '需要访问令牌', unknown: '未知', poweredOn: '开', poweredOff: '关',
    confirmSave: '把当前画面保存到预案 {n}（{name}）？', chooseSave: '先在列表中选择要保存的预案',
    done: '完成', selection: '已选 {t},{l} – {b},{r}', positions: ['左上', '右上', '左下', '右下', '中间'],
    noWindows: '没有打开的子窗口', lang: 'English', clearAlarm: '清除报警', alarm: '报警: {name}',
    alarmsWaiting: '（另有 {n} 个报警等待）',
    preview: '预览', take: '执行', discard: '放弃', staged: '预览中 {n} 项操作, 未发送',
    cost: '; 执行将发送 {f} 帧 ({b} 字节), 约 {s} 秒',
    tours: '轮巡', pause: '暂停', resume: '继续', stop: '停止', start: '启动', noTours: '没有定义轮巡',
    noTour: '没有轮巡在运行', steps: '{n} 步',
    tourRunning: '轮巡 {name} 运行中: 第 {step} 步, 预案 {plan}; 下一步: 预案 {next}',
    tourPaused: '轮巡 {name} 已暂停: 第 {step} 步, 预案 {plan}; 下一步: 预案 {next}',
  },
  en: {
    title: 'Wall Control', offline: 'Offline', online: 'Live', wall: 'Wall', selectAll: 'All', source: 'Source',
    input: 'Matrix input', switch: 'Switch', power: 'Power', on: 'On', off: 'Off', windows: 'Windows', size: 'Size',
    position: 'Position', open: 'Open window', close: 'Close', plans: 'Plans', save: 'Save plan', recall: 'Recall',
    ok: 'OK', cancel: 'Cancel', tokenNeeded: 'An access token is needed', unknown: 'unknown', poweredOn: 'on',
    poweredOff: 'off', confirmSave: 'Save the wall as plan {n} ({name})?', chooseSave: 'Choose the plan to save in the list first',
    done: 'Done', selection: 'Selected {t},{l} – {b},{r}', positions: ['Top left', 'Top right', 'Bottom left', 'Bottom right', 'Centre'],
    noWindows: 'No open windows', lang: '中文', clearAlarm: 'Clear alarm', alarm: 'Alarm: {name}',
    alarmsWaiting: ' ({n} more waiting)',
    preview: 'Preview', take: 'Take', discard: 'Discard', staged: '{n} operations in preview, not sent',
    cost: '; the take sends {f} frames ({b} bytes), about {s} s',
    tours: 'Tours', pause: 'Pause', resume: 'Resume', stop: 'Stop', start: 'Start', noTours: 'No tours defined',
    noTour: 'No tour runs', steps: '{n} steps',
    tourRunning: 'Tour {name} running: step {step}, plan {plan}; next: plan {next}',
    tourPaused: 'Tour {name} paused: step {step}, plan {plan}; next: plan {next}',
  },
};

const state = {
  lang: localStorage.getItem('wallLang') || (navigator.language.startsWith('zh') ? 'zh' : 'en'),
  token: localStorage.getItem('wallToken') || '',
  wall: { rows: 0, cols: 0, units: [] },
  sources: [],
  plans: { plans: [], current: 0 },
  windows: [],
  tours: { tours: [], running: null },
  preview: false,
  staged: [],
  // The server's answer for the staged list as a trial take: its cost and
  // the units it would change.
  forecast: null,
  // GET /api/v1/alarms: the raised ones and the units the one on the wall covers.
  alarms: { raised: [], shown: null, units: [] },
  selection: { top: 1, left: 1, bottom: 1, right: 1 },
  savePlan: 0,
  drag: null,
  socket: null,
};

const $ = (id) => document.getElementById(id);
const t = (key, values) => {
  let s = TEXTS[state.lang][key];
  if (values) for (const [k, v] of Object.entries(values)) s = s.replace('{' + k + '}', v);
  return s;
};

function say(text) {
  $('message').textContent = text;
}

async function api(method, path, body) {
  const headers = {};
  if (state.token) headers.Authorization = 'Bearer ' + state.token;
  if (body !== undefined) headers['Content-Type'] = 'application/json';
  const reply = await fetch('/api/v1/' + path, { method, headers, body: body === undefined ? undefined : JSON.stringify(body) });
  const data = await reply.json().catch(() => ({}));
  if (reply.status === 401) askToken();
  if (!reply.ok) throw new Error(data.error || reply.statusText);
  return data;
}

// The operation a change's route names, for a take.
function operationOf(path, body) {
  const plan = path.match(/^plans\/(\d+)\/(recall|save)$/);
  if (plan) return { operation: 'plan-' + plan[2], plan: +plan[1] };
  const names = { switch: 'switch', power: 'power', 'windows/open': 'pip-open', 'windows/close': 'pip-close' };
  return names[path] ? { operation: names[path], ...body } : null;
}

async function act(method, path, body) {
  // In preview a layout change is kept here, not sent, until the take.
  const staged = state.preview ? operationOf(path, body || {}) : null;
  if (staged) {
    state.staged.push(staged);
    await forecastStaged(true);
    return;
  }
  try {
    await api(method, path, body);
    say(t('done'));
  } catch (e) {
    say(e.message);
  }
}

// The staged list tried on the server, nothing sent: a change it would
// refuse is not kept and is said at once, not at the take.
async function forecastStaged(justAdded) {
  state.forecast = null;
  if (state.staged.length) {
    try {
      state.forecast = await api('POST', 'take', { operations: state.staged, dryRun: true });
    } catch (e) {
      say(e.message);
      if (justAdded) {
        state.staged.pop();
        return forecastStaged(false);
      }
    }
  }
  renderStaged();
}

function stagedUnits() {
  const marked = new Set();
  if (state.forecast) {
    for (const [r, c] of state.forecast.units) marked.add(r + ':' + c);
    return marked;
  }
  for (const op of state.staged) {
    const u = op.units;
    const block = Array.isArray(u) ? u : op.operation === 'plan-recall' ? [1, 1, state.wall.rows, state.wall.cols] : null;
    if (!block) continue;
    for (let r = block[0]; r <= block[2]; ++r) for (let c = block[1]; c <= block[3]; ++c) marked.add(r + ':' + c);
  }
  return marked;
}

function describe(op) {
  const { operation, ...rest } = op;
  return operation + ' ' + Object.entries(rest).map(([k, v]) => k + '=' + (Array.isArray(v) ? v.join(',') : v)).join(' ');
}

function renderStaged() {
  const f = state.forecast;
  $('staged-text').textContent = state.preview || state.staged.length
    ? t('staged', { n: state.staged.length }) +
      (f && state.staged.length ? t('cost', { f: f.frames, b: f.bytes, s: (f.ms / 1000).toFixed(1) }) : '')
    : '';
  $('take').hidden = !state.staged.length;
  $('discard').hidden = !state.staged.length;
  const list = $('staged');
  list.hidden = !state.staged.length;
  list.innerHTML = '';
  for (const op of state.staged) {
    const li = document.createElement('li');
    li.textContent = describe(op);
    list.appendChild(li);
  }
  renderGrid();
}

async function takeStaged() {
  const operations = state.staged;
  try {
    const r = await api('POST', 'take', { operations });
    say(t('done') + ' (' + r.done + '/' + r.total + ')');
    state.staged = [];
    state.forecast = null;
  } catch (e) {
    say(e.message);
  }
  renderStaged();
}

function units() {
  const s = state.selection;
  return [s.top, s.left, s.bottom, s.right];
}

// --- texts

function translate() {
  document.documentElement.lang = state.lang;
  for (const el of document.querySelectorAll('[data-t]')) el.textContent = t(el.dataset.t);
  $('lang').textContent = t('lang');
  $('status').textContent = state.socket && state.socket.readyState === 1 ? t('online') : t('offline');
  const pos = $('win-pos');
  const keep = pos.value;
  pos.innerHTML = '';
  t('positions').forEach((name, i) => pos.add(new Option(name, i)));
  pos.value = keep || '0';
  renderAll();
}

// --- the grid

function renderGrid() {
  const grid = $('grid');
  const { rows, cols } = state.wall;
  grid.style.gridTemplateColumns = `repeat(${cols}, minmax(0, 1fr))`;
  grid.innerHTML = '';
  const s = state.selection;
  const staged = stagedUnits();
  for (const u of state.wall.units) {
    const cell = document.createElement('div');
    cell.className = 'unit';
    if (u.power === true) cell.classList.add('power-on');
    if (u.power === false) cell.classList.add('power-off');
    if (u.row >= s.top && u.row <= s.bottom && u.col >= s.left && u.col <= s.right) cell.classList.add('selected');
    if (staged.has(u.row + ':' + u.col)) cell.classList.add('staged');
    if (state.alarms.units.some((a) => a.row === u.row && a.column === u.col)) cell.classList.add('alarm');
    cell.dataset.row = u.row;
    cell.dataset.col = u.col;
    const pw = u.power === true ? t('poweredOn') : u.power === false ? t('poweredOff') : t('unknown');
    cell.innerHTML = '<span class="pos"></span><span class="src"></span><span class="pw"></span>';
    cell.querySelector('.pos').textContent = u.row + ':' + u.col;
    cell.querySelector('.src').textContent = u.source || '—';
    cell.querySelector('.pw').textContent = '● ' + pw;
    grid.appendChild(cell);
  }
  $('selection-text').textContent = rows ? t('selection', { t: s.top, l: s.left, b: s.bottom, r: s.right }) : '';
}

function cellAt(x, y) {
  const el = document.elementFromPoint(x, y);
  return el && el.closest ? el.closest('.unit') : null;
}

function setSelection(a, b) {
  state.selection = {
    top: Math.min(a.row, b.row), left: Math.min(a.col, b.col),
    bottom: Math.max(a.row, b.row), right: Math.max(a.col, b.col),
  };
  renderGrid();
}

function startDrag(e) {
  const cell = cellAt(e.clientX, e.clientY);
  if (!cell) return;
  e.preventDefault();
  state.drag = { row: +cell.dataset.row, col: +cell.dataset.col };
  setSelection(state.drag, state.drag);
}

function moveDrag(e) {
  if (!state.drag) return;
  const cell = cellAt(e.clientX, e.clientY);
  if (cell) setSelection(state.drag, { row: +cell.dataset.row, col: +cell.dataset.col });
}

// --- sources, plans, windows

function renderSources() {
  const select = $('source');
  const keep = select.value;
  select.innerHTML = '';
  for (const s of state.sources) select.add(new Option(s.name, s.index));
  if (keep !== '' && state.sources.some((s) => String(s.index) === keep)) select.value = keep;
  updateInput();
}

function updateInput() {
  const s = state.sources.find((x) => String(x.index) === $('source').value);
  const input = $('input');
  input.disabled = !s || !s.inputs;
  if (s && s.inputs) input.max = s.inputs;
}

function renderPlans() {
  const list = $('plans');
  list.innerHTML = '';
  for (const p of state.plans.plans) {
    const li = document.createElement('li');
    li.dataset.plan = p.number;
    if (p.number === state.plans.current) li.classList.add('current');
    if (!p.saved) li.classList.add('unsaved');
    if (p.number === state.savePlan) li.classList.add('chosen');
    const name = document.createElement('span');
    name.textContent = (p.number === state.savePlan ? '▸ ' : '') + p.number + '. ' + p.name;
    name.addEventListener('click', () => {
      state.savePlan = p.number;
      renderPlans();
    });
    const recall = document.createElement('button');
    recall.type = 'button';
    recall.className = 'recall';
    recall.textContent = t('recall');
    recall.disabled = !p.saved;
    recall.addEventListener('click', () => act('POST', `plans/${p.number}/recall`));
    li.append(name, recall);
    list.appendChild(li);
  }
}

function renderWindows() {
  const list = $('windows');
  list.innerHTML = '';
  if (!state.windows.length) {
    const li = document.createElement('li');
    li.textContent = t('noWindows');
    list.appendChild(li);
  }
  for (const w of state.windows) {
    const li = document.createElement('li');
    const label = document.createElement('span');
    label.textContent = w.units.join(',');
    const close = document.createElement('button');
    close.type = 'button';
    close.textContent = t('close');
    close.addEventListener('click', () => act('POST', 'windows/close', { units: w.units }));
    li.append(label, close);
    list.appendChild(li);
  }
}

function renderTours() {
  const r = state.tours.running;
  $('tour-running').textContent = r
    ? t(r.state === 'paused' ? 'tourPaused' : 'tourRunning', { name: r.name, step: r.step, plan: r.plan, next: r.nextPlan })
    : t('noTour');
  $('tour-pause').disabled = !r || r.state === 'paused';
  $('tour-resume').disabled = !r || r.state !== 'paused';
  $('tour-stop').disabled = !r;
  const list = $('tours');
  list.innerHTML = '';
  if (!state.tours.tours.length) {
    const li = document.createElement('li');
    li.textContent = t('noTours');
    list.appendChild(li);
  }
  for (const tour of state.tours.tours) {
    const li = document.createElement('li');
    li.dataset.tour = tour.number;
    if (r && r.tour === tour.number) li.classList.add('current');
    const name = document.createElement('span');
    name.textContent = tour.number + '. ' + tour.name + ' (' + t('steps', { n: tour.steps.length }) + ')';
    const start = document.createElement('button');
    start.type = 'button';
    start.className = 'start';
    start.textContent = t('start');
    start.addEventListener('click', () => act('POST', `tours/${tour.number}/start`));
    li.append(name, start);
    list.appendChild(li);
  }
}

// --- the alarm on the wall: a banner that cannot be missed, and its clear

function renderAlarm() {
  const a = state.alarms;
  const top = a.raised.length ? a.raised[0] : null;
  $('alarm').hidden = !a.shown || !top;
  if (!top) return;
  let text = t('alarm', { name: top.name });
  if (a.raised.length > 1) text += t('alarmsWaiting', { n: a.raised.length - 1 });
  $('alarm-text').textContent = text;
  $('alarm-clear').dataset.alarm = top.alarm;
}

function showAlarms(data) {
  state.alarms = data;
  renderAlarm();
  renderGrid();
}

function renderAll() {
  renderAlarm();
  renderGrid();
  renderSources();
  renderPlans();
  renderWindows();
  renderTours();
  renderStaged();
}

// --- confirmation and token

function confirmThen(text, action) {
  $('confirm-text').textContent = text;
  $('confirm-box').hidden = false;
  $('confirm-yes').onclick = () => {
    $('confirm-box').hidden = true;
    action();
  };
}

function askToken() {
  $('token-box').hidden = false;
  $('token').focus();
}

// --- the event stream

function connect() {
  const scheme = location.protocol === 'https:' ? 'wss://' : 'ws://';
  // The token goes as a subprotocol beside the stream's own (or, when it
  // cannot be one, as the first message), never in the URL, which servers
  // and proxies write to their logs.
  const asProtocol = /^[A-Za-z0-9_.-]+$/.test(state.token);
  const socket = asProtocol
    ? new WebSocket(scheme + location.host + '/api/v1/events', ['wallcontrol.events', 'wallcontrol.events.token.' + state.token])
    : new WebSocket(scheme + location.host + '/api/v1/events');
  state.socket = socket;
  socket.onopen = () => {
    if (state.token && !asProtocol) socket.send(JSON.stringify({ token: state.token }));
    $('status').className = 'status on';
    $('status').textContent = t('online');
    // What is raised already: later changes come as events.
    api('GET', 'alarms').then(showAlarms).catch(() => {});
  };
  let opened = false;
  socket.addEventListener('open', () => { opened = true; });
  socket.onclose = (e) => {
    // Refused: before it opened, or closed at once by the service's policy
    // (1008: no token, a wrong token, another site's page). The API says
    // why, and asks for a token when one is needed.
    if (!opened || e.code === 1008) api('GET', 'wall').catch((err) => say(err.message));
    $('status').className = 'status off';
    $('status').textContent = t('offline');
    setTimeout(connect, 2000);
  };
  socket.onmessage = (m) => {
    const e = JSON.parse(m.data);
    if (e.event === 'wall') {
      state.wall = e.data;
      renderGrid();
    } else if (e.event === 'sources') {
      state.sources = e.data.sources;
      renderSources();
    } else if (e.event === 'plans') {
      state.plans = e.data;
      if (!state.savePlan) state.savePlan = e.data.current;
      renderPlans();
    } else if (e.event === 'windows') {
      state.windows = e.data.windows;
      renderWindows();
    } else if (e.event === 'tours') {
      state.tours = e.data;
      renderTours();
    } else if (e.event === 'alarms') {
      showAlarms(e.data);
    } else if (e.event === 'recall') {
      say(t('recall') + ' ' + e.plan);
    }
  };
}

function start() {
  for (let i = 0; i < 10; ++i) $('win-size').add(new Option((i + 1) * 10 + '%', i));
  $('lang').addEventListener('click', () => {
    state.lang = state.lang === 'zh' ? 'en' : 'zh';
    localStorage.setItem('wallLang', state.lang);
    translate();
  });
  const grid = $('grid');
  grid.addEventListener('pointerdown', startDrag);
  window.addEventListener('pointermove', moveDrag);
  window.addEventListener('pointerup', () => { state.drag = null; });
  $('select-all').addEventListener('click', () => setSelection({ row: 1, col: 1 }, { row: state.wall.rows, col: state.wall.cols }));
  $('source').addEventListener('change', updateInput);
  $('switch').addEventListener('click', () => {
    const body = { units: units(), source: +$('source').value };
    if (!$('input').disabled && $('input').value) body.input = +$('input').value;
    act('POST', 'switch', body);
  });
  $('power-on').addEventListener('click', () => act('POST', 'power', { units: units(), on: true }));
  $('power-off').addEventListener('click', () => act('POST', 'power', { units: units(), on: false }));
  $('win-open').addEventListener('click', () =>
    act('POST', 'windows/open', { units: units(), size: +$('win-size').value, position: +$('win-pos').value }));
  $('save-plan').addEventListener('click', () => {
    const p = state.plans.plans.find((x) => x.number === state.savePlan);
    if (!p) return say(t('chooseSave'));
    confirmThen(t('confirmSave', { n: p.number, name: p.name }), () => act('POST', `plans/${p.number}/save`));
  });
  $('preview').addEventListener('change', () => {
    state.preview = $('preview').checked;
    renderStaged();
  });
  $('take').addEventListener('click', takeStaged);
  $('discard').addEventListener('click', () => {
    state.staged = [];
    state.forecast = null;
    renderStaged();
  });
  $('tour-pause').addEventListener('click', () => act('POST', 'tours/pause'));
  $('tour-resume').addEventListener('click', () => act('POST', 'tours/resume'));
  $('tour-stop').addEventListener('click', () => act('POST', 'tours/stop'));
  $('alarm-clear').addEventListener('click', () => act('POST', `alarms/${$('alarm-clear').dataset.alarm}/clear`));
  $('confirm-no').addEventListener('click', () => { $('confirm-box').hidden = true; });
  $('token-form').addEventListener('submit', (e) => {
    e.preventDefault();
    state.token = $('token').value.trim();
    localStorage.setItem('wallToken', state.token);
    $('token-box').hidden = true;
    if (state.socket) state.socket.close();
  });
  translate();
  connect();
}

document.addEventListener('DOMContentLoaded', start);
