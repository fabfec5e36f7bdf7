#!/usr/bin/env python3
"""Stand-in panel for tests and ./run: test equipment, not the service's panel.

Serves on 127.0.0.1 the panel API under /api/v1 for a demo account (demo@quorvane.test,
demo-password), remote configuration documents (/config/remote.json, /config/remote.b64), a
DNS-over-HTTPS JSON endpoint (/resolve and /dns-query), an update document (/update.json) and the
demo subscription (/subscription.yaml), demo notices and help articles with a picture
(/demo-picture.png), pictures for the payment methods and the More page's links
(/pictures/<name>.png), and a loopback payment page (/pay/page, whose "Pay" marks the order paid
and redirects to /Pay/Success). Accounts live in memory: registration, password reset and
password change act on them; e-mail codes are not mailed, every address's code is DEMO_EMAIL_CODE
("123456"). Tests script answers through /__control:
  POST /__control/script    a JSON list of rules, tried in order before the built-in answers
  GET  /__control/requests  the log of requests received (control requests excluded)
  GET  /__control/held      {"held": n}, the requests a "hold" rule keeps waiting
  POST /__control/release   lets every held request go on
  POST /__control/reset     drops the rules and the log, releases held requests
A rule matches on "method" ("*" for any), "path" and optionally a "query" substring, "times" limits
how often it applies. It answers with "status", "headers" and "json" or "body" (text/plain
unless the headers name a "Content-Type") after "delay"
seconds, or acts: "drop" (close without answer), "false-length" (declare "length" bytes, send the
body), "chunked" ("size" bytes in chunks), "sized" ("size" bytes with their true length), "trickle"
(the "json" answer, declared in full, sent one byte every "interval" seconds); these four close the
connection after answering, so no client re-sends on a connection kept alive. With "hold" true
a matching request waits, unanswered, until /__control/release; it then gets the rule's own answer,
or the built-in one when the rule names none.

Refusals of its own (a wrong password, a failed field check, an unknown plan or order) come in
one of two forms. By default every refusal is HTTP 200 with {"message": ...}. With
--real-refusals they come as deployed panels send them: a business refusal of the sign-in, the
registration, the reset, the password change or the plans as HTTP 500 {"message": ...} (older
panels), one of the orders as HTTP 400 {"status": "fail", "message": ...} (newer panels), a field
check as HTTP 422 with the framework's summary in "message" and the reasons in "errors", a server
error as HTTP 500 {"message": ""}, and an absent route as HTTP 404 {"message": ""}. A refused
token is HTTP 403 in both forms.
With --tls-cert and --tls-key it serves https with that certificate instead of http.

Prints "PORT <n>" once it listens.
"""
import argparse
import base64
import json
import ssl
import struct
import sys
import threading
import time
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

DEMO_TOKEN = "demo-token"
DEMO_EMAIL = "demo@quorvane.test"
DEMO_PASSWORD = "demo-password"
DEMO_EMAIL_CODE = "123456"
FIELD_CHECK_SUMMARY = "The given data was invalid."
CONFIG_DOMAIN = "config.quorvane.invalid"
DEMO_SUBSCRIPTION = """proxies:
  - {name: demo-node, type: socks5, server: 127.0.0.1, port: 1080}
  - {name: 🇯🇵 Tokyo 01, type: socks5, server: 127.0.0.1, port: 1081}
  - {name: 🇩🇪 Frankfurt 01, type: socks5, server: 127.0.0.1, port: 1082}
  - {name: 🇺🇸 New York 01, type: socks5, server: 127.0.0.1, port: 1083}
proxy-groups:
  - {name: Proxy, type: select, proxies: [demo-node, Auto, 🇯🇵 Tokyo 01, 🇩🇪 Frankfurt 01,
                                          🇺🇸 New York 01, DIRECT]}
  - {name: Auto, type: url-test, interval: 300,
     proxies: [🇯🇵 Tokyo 01, 🇩🇪 Frankfurt 01, 🇺🇸 New York 01]}
rules:
  - MATCH,Proxy
"""


# Notices and knowledge articles: demo data of this stand-in, made up for tests and ./run.
DEMO_NOTICES = [
    {"id": 3, "title": "Scheduled maintenance", "show": 1, "tags": ["弹窗"],
     "content": "## Maintenance window\n\nThe **Tokyo** nodes restart on Sunday 02:00-03:00 UTC "
                ":wrench:\n\n> [!NOTE]\n> Traffic is not counted during the window.\n\n"
                "- Other regions stay up\n- Brand colour `#6750A4`",
     "img_url": "", "created_at": 1766620800},
    {"id": 2, "title": "New nodes in Frankfurt", "show": True, "tags": [],
     "content": "<p>Two new nodes are online in <b>Frankfurt</b>.</p>",
     "img_url": "http://127.0.0.1:{port}/demo-picture.png", "created_at": 1766534400},
    {"id": 1, "title": "Hidden draft", "show": 0, "tags": ["弹窗"], "content": "draft",
     "img_url": "", "created_at": 1766448000},
]

DEMO_ARTICLES = [
    {"id": 1, "category": "Getting started", "title": "Connect for the first time",
     "body": "# Connect for the first time\n\n1. Sign in with your account\n"
             "2. Choose a node on the dashboard\n3. Press **Start**\n\n"
             "![A demo picture](http://127.0.0.1:{port}/demo-picture.png)\n\n"
             "![A missing picture](http://127.0.0.1:{port}/missing.png)\n\n"
             "> Tip: the node list shows the latency of every node.",
     "sort": 1, "show": 1, "created_at": 1766000000, "updated_at": 1766500000},
    {"id": 2, "category": "Getting started", "title": "Renew your plan",
     "body": "<p>Open <b>My</b> and press <i>Renew Plan</i>.</p>",
     "sort": 2, "show": 1, "created_at": 1766000000, "updated_at": 1765000000},
    {"id": 3, "category": "Troubleshooting", "title": "No connection",
     "body": "Check that the system proxy is on.\nRestart the app.\nTry another node.\n"
             "Contact support in the [Telegram group](tg://resolve?domain=quorvane_demo).",
     "sort": 1, "show": 1, "created_at": 1766000000, "updated_at": None},
]


def png(width, height, pixel):
    """A PNG of RGBA pixels; pixel(x, y) gives (r, g, b, a)."""
    rows = b"".join(b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))
                    for y in range(height))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data +
                struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))


def demo_picture():
    """A 240 x 120 PNG in two bands, for the articles' pictures."""
    return png(240, 120, lambda x, y: (0x67, 0x50, 0xa4, 255) if y < 60 else (0xe8, 0xde, 0xf8, 255))


def icon_picture(background, mark):
    """A 96 x 96 icon: a white mark (mark(u, v) over -1..1) on a round-cornered coloured tile."""
    size = 96

    def pixel(x, y):
        u, v = (2 * x + 1) / size - 1, (2 * y + 1) / size - 1
        corner = max(abs(u) - 0.7, 0) ** 2 + max(abs(v) - 0.7, 0) ** 2
        if corner > 0.09:
            return (0, 0, 0, 0)
        return (255, 255, 255, 255) if mark(u, v) else background + (255,)
    return png(size, size, pixel)


# The pictures of the payment methods and of the More page's links, by name.
DEMO_PICTURES = {
    "balance": ((0x2e, 0x7d, 0x32), lambda u, v: 0.28 < u * u + v * v < 0.42 or
                (abs(u) < 0.08 and abs(v) < 0.45)),
    "scan": ((0x37, 0x47, 0x4f), lambda u, v: (abs(u) < 0.55 and abs(v) < 0.55) and
             ((int((u + 1) * 5) + int((v + 1) * 5)) % 2 == 0)),
    "web": ((0x15, 0x65, 0xc0), lambda u, v: 0.30 < u * u + v * v < 0.40 or
            (u * u + v * v < 0.40 and (abs(u) < 0.05 or abs(v) < 0.05))),
    "panel": ((0x5e, 0x35, 0xb1), lambda u, v: abs(u) < 0.5 and -0.45 < v < 0.45 and
              (v < -0.25 or abs(u) > 0.38 or abs(v) > 0.35)),
    "mail": ((0xef, 0x6c, 0x00), lambda u, v: abs(u) < 0.55 and abs(v) < 0.38 and
             (abs(abs(u) * 0.69 - (v + 0.38)) < 0.07 or abs(u) > 0.48 or abs(v) > 0.31)),
}


def demo_icon_url(port, name):
    return "http://127.0.0.1:%d/pictures/%s.png" % (port, name)


def demo_notices(port):
    return [dict(n, img_url=n["img_url"].replace("{port}", str(port))) for n in DEMO_NOTICES]


def demo_knowledge(query, port):
    language = query.get("language", ["zh-CN"])[0]
    if "id" in query:
        article = next((a for a in DEMO_ARTICLES if str(a["id"]) == query["id"][0]), None)
        if article is None:
            return {"message": "文章不存在"}
        body = article["body"].replace("{port}", str(port))
        return {"data": dict(article, language=language, body=body)}
    categories = {}
    for article in DEMO_ARTICLES:
        item = {k: article[k] for k in ("id", "category", "title", "updated_at")}
        categories.setdefault(article["category"], []).append(item)
    return {"data": categories}


class State:
    def __init__(self, real_refusals):
        self.lock = threading.Lock()
        self.rules = []
        self.log = []
        self.real_refusals = real_refusals
        self.passwords = {DEMO_EMAIL: DEMO_PASSWORD}
        self.tokens = {DEMO_TOKEN: DEMO_EMAIL}
        self.orders = []
        self.support = SupportDesk()
        self.holding = threading.Condition()
        self.held = 0
        self.releases = 0

    def wait_for_release(self):
        with self.holding:
            self.held += 1
            released = self.releases
            self.holding.wait_for(lambda: self.releases != released)
            self.held -= 1

    def release(self):
        with self.holding:
            self.releases += 1
            self.holding.notify_all()


class Refusal(Exception):
    """A refusal of the panel: kind "business", "fail", "field" (of `field`) or "error"."""

    def __init__(self, kind, message="", field=None):
        super().__init__(message)
        self.kind = kind
        self.message = message
        self.field = field


def check_account_fields(email, password, password_field="password"):
    if "@" not in email:
        raise Refusal("field", "邮箱格式不正确", "email")
    if len(password) < 8:
        raise Refusal("field", "密码必须大于 8 个字符", password_field)


def remote_config(port):
    return {
        "host_source": "http://127.0.0.1:%d/" % port,
        "Customer": "http://127.0.0.1:%d/group" % port,
        "crisp": "",
        "InviteLink": "http://127.0.0.1:%d/invite?code=" % port,
        "UpdateUrl": "http://127.0.0.1:%d/update.json" % port,
        "exchange": 2,
        "TrafficDetails": 1,
        "OnlineTicket": 1,
        "KnowledgeCenter": 1,
        "hosts": ["http://127.0.0.1:%d" % port],
        "Carousel": [{"Carouselimages": "http://127.0.0.1:%d/demo-picture.png" % port,
                      "Carouseladdress": "https://example.com/"}],
        "campusHosts": [],
        "More": "http://127.0.0.1:%d/more/links.json" % port,
        "checkIn": 1,
    }


def demo_plans():
    return [
        {"id": 1, "name": "Demo monthly", "transfer_enable": 100, "month_price": 1000,
         "year_price": 10000, "renew": 1, "show": 1, "content": "A plan of the stand-in panel"},
        {"id": 2, "name": "Demo yearly", "transfer_enable": 1000, "year_price": 50000,
         "renew": 1, "show": 1, "content": "Another plan of the stand-in panel"},
    ]


DEMO_COUPON = {"id": 7, "code": "DEMO15", "name": "Demo 15% off", "type": 2, "value": 15,
               "limit_plan_ids": None, "limit_period": None}


# Balance pays at once, QrCode answers a code to scan, Web a link to the loopback payment page.
# Their "icon" is one of the stand-in's pictures, by name (the address is made per port).
DEMO_PAYMENT_METHODS = [
    {"id": 1, "name": "Balance", "payment": "Balance", "icon": "balance",
     "handling_fee_fixed": None, "handling_fee_percent": None},
    {"id": 2, "name": "Scan to pay", "payment": "QrCode", "icon": "scan",
     "handling_fee_fixed": "100", "handling_fee_percent": None},
    {"id": 3, "name": "Web payment", "payment": "Web", "icon": "web",
     "handling_fee_fixed": None, "handling_fee_percent": "2.5"},
]


def demo_subscription(port):
    return {
        "plan_id": 1,
        "expired_at": int(time.time()) + 30 * 86400,
        "u": 1 << 30,
        "d": 3 << 30,
        "transfer_enable": 100 << 30,
        "reset_day": 12,
        "subscribe_url": "http://127.0.0.1:%d/subscription.yaml" % port,
        "plan": {"id": 1, "name": "Demo monthly", "month_price": 1000},
    }


# What a scripted rule answers with; a held rule without any of them gets the built-in answer.
ANSWER_KEYS = {"action", "status", "headers", "json", "body"}


class Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "FakePanel/1"

    def log_message(self, *args):
        pass

    def do_GET(self):
        self.handle_any()

    def do_POST(self):
        self.handle_any()

    def handle_any(self):
        length = int(self.headers.get("content-length") or 0)
        body = self.rfile.read(length).decode("utf-8", "replace") if length else ""
        parts = urlsplit(self.path)
        state = self.server.state
        if parts.path.startswith("/__control/"):
            return self.control(parts.path, body)
        with state.lock:
            state.log.append({
                "method": self.command,
                "path": parts.path,
                "query": parts.query,
                "headers": {k.lower(): v for k, v in self.headers.items()},
                "body": body,
                "time": time.time(),
            })
            rule = self.take_rule(parts)
        if rule is not None and rule.get("hold"):
            state.wait_for_release()
            if not ANSWER_KEYS & rule.keys():
                rule = None
        if rule is not None:
            return self.scripted(rule)
        self.body_text = body
        self.builtin(parts, body)

    def take_rule(self, parts):
        for rule in self.server.state.rules:
            if rule.get("method", "*") not in ("*", self.command):
                continue
            if rule.get("path", parts.path) != parts.path:
                continue
            if rule.get("query") is not None and rule["query"] not in parts.query:
                continue
            if "times" in rule:
                if rule["times"] <= 0:
                    continue
                rule["times"] -= 1
            return rule
        return None

    def control(self, path, body):
        state = self.server.state
        with state.lock:
            if path == "/__control/script":
                state.rules = json.loads(body or "[]")
                return self.answer(200, {"ok": True})
            if path == "/__control/held":
                with state.holding:
                    return self.answer(200, {"held": state.held})
            if path == "/__control/release":
                state.release()
                return self.answer(200, {"ok": True})
            if path == "/__control/reset":
                state.release()
                state.rules = []
                state.log = []
                state.accounts = {DEMO_EMAIL: DEMO_PASSWORD}
                state.codes = set()
                state.tokens = {DEMO_TOKEN: DEMO_EMAIL}
                return self.answer(200, {"ok": True})
            if path == "/__control/requests":
                return self.answer(200, state.log)
        self.answer(404, {"message": "unknown control"})

    def scripted(self, rule):
        time.sleep(rule.get("delay", 0))
        action = rule.get("action")
        try:
            if action == "drop":
                self.close_connection = True
                self.connection.shutdown(2)
                return
            if action == "false-length":
                data = rule.get("body", "").encode()
                self.send_response(rule.get("status", 200))
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(rule["length"]))
                self.send_header("Connection", "close")
                self.end_headers()
                self.wfile.write(data)
                self.wfile.flush()
                self.close_connection = True
                return
            if action == "chunked":
                self.send_response(rule.get("status", 200))
                self.send_header("Content-Type", "text/plain")
                self.send_header("Transfer-Encoding", "chunked")
                self.send_header("Connection", "close")
                self.end_headers()
                self.close_connection = True
                left = rule["size"]
                chunk = b"x" * 65536
                while left > 0:
                    piece = chunk[:min(left, len(chunk))]
                    self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
                    left -= len(piece)
                self.wfile.write(b"0\r\n\r\n")
                self.wfile.flush()
                return
            if action == "trickle":
                data = json.dumps(rule.get("json", {})).encode()
                self.send_response(rule.get("status", 200))
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(data)))
                self.send_header("Connection", "close")
                self.end_headers()
                self.close_connection = True
                for index in range(len(data)):
                    self.wfile.write(data[index:index + 1])
                    self.wfile.flush()
                    time.sleep(rule.get("interval", 1))
                return
            if action == "sized":
                self.close_connection = True
                return self.raw(rule.get("status", 200), b"x" * rule["size"], "text/plain",
                                {"Connection": "close"})
            if "json" in rule:
                return self.answer(rule.get("status", 200), rule["json"], rule.get("headers"))
            headers = dict(rule.get("headers") or {})
            content_type = headers.pop("Content-Type", "text/plain")
            self.raw(rule.get("status", 200), rule.get("body", "").encode(), content_type,
                     headers)
        except (BrokenPipeError, ConnectionResetError):
            self.close_connection = True

    def answer(self, status, value, headers=None):
        self.raw(status, json.dumps(value, ensure_ascii=False).encode(), "application/json", headers)

    def raw(self, status, data, content_type, headers=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        for name, value in (headers or {}).items():
            self.send_header(name, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)

    def builtin(self, parts, body):
        port = self.server.server_address[1]
        path = parts.path
        query = parse_qs(parts.query)
        config = remote_config(port)
        if path == "/config/remote.json":
            return self.answer(200, config)
        if path == "/config/remote.b64":
            payload = base64.b64encode(json.dumps(config).encode()).decode()
            return self.raw(200, payload.encode(), "text/plain")
        if path in ("/resolve", "/dns-query") and query.get("name", [""])[0] == LINKS_DOMAIN:
            return self.answer(200, links_txt_answer(port))
        if path == "/more/links.json":
            return self.answer(200, demo_links(port))
        if path in ("/resolve", "/dns-query"):
            return self.doh(query, config)
        if path == "/subscription.yaml":
            return self.raw(200, DEMO_SUBSCRIPTION.encode(), "text/yaml",
                            {"subscription-userinfo": "upload=0; download=0; total=107374182400"})
        if path == "/demo-picture.png":
            return self.raw(200, demo_picture(), "image/png")
        if path.startswith("/pictures/") and path.endswith(".png"):
            design = DEMO_PICTURES.get(path[len("/pictures/"):-len(".png")])
            if design is None:
                return self.absent()
            return self.raw(200, icon_picture(*design), "image/png")
        if path == "/update.json":
            return self.answer(200, {"version": "1.0.0", "body": "", "download_url": ""})
        if path.startswith("/pay/") or path.startswith("/Pay/"):
            return self.payment_page(path, query)
        if not path.startswith("/api/v1/"):
            return self.absent()
        fields = {k: v[0] for k, v in parse_qs(body).items()}
        if "json" in (self.headers.get("content-type") or "") and body:
            fields = json.loads(body)
        try:
            with self.server.state.lock:
                found = self.api(path[len("/api/v1"):], query, fields, port)
        except Refusal as refusal:
            return self.refuse(refusal)
        if found is None:
            return self.absent()
        status, value = found
        self.answer(status, value)

    def refuse(self, refusal):
        if not self.server.state.real_refusals:
            return self.answer(200, {"message": refusal.message})
        if refusal.kind == "business":
            return self.answer(500, {"message": refusal.message})
        if refusal.kind == "fail":
            return self.answer(400, {"status": "fail", "message": refusal.message})
        if refusal.kind == "field":
            return self.answer(422, {"message": FIELD_CHECK_SUMMARY,
                                     "errors": {refusal.field: [refusal.message]}})
        self.answer(500, {"message": ""})

    def absent(self):
        self.answer(404, {"message": "" if self.server.state.real_refusals else "Not found"})

    def doh(self, query, config):
        if query.get("name", [""])[0] != CONFIG_DOMAIN:
            return self.answer(200, {"Status": 3})
        payload = base64.b64encode(json.dumps(config).encode()).decode()
        half = len(payload) // 2
        records = [{"name": CONFIG_DOMAIN, "type": 16, "data": '"%s"' % part}
                   for part in (payload[:half], payload[half:])]
        self.answer(200, {"Status": 0, "Answer": records})

    def api(self, path, query, fields, port):
        """(status, answer) of an API path, None when there is no such route; raises Refusal."""
        state = self.server.state
        if path == "/guest/comm/config":
            return 200, {"data": {"is_email_verify": 0, "is_invite_force": 0,
                                  "email_whitelist_suffix": 0}}
        if path == "/passport/auth/login":
            email, password = fields.get("email", ""), fields.get("password", "")
            if "@" not in email:
                raise Refusal("field", "邮箱格式不正确", "email")
            if state.passwords.get(email) != password:
                raise Refusal("business", "邮箱或密码错误")
            token = next(t for t, owner in state.tokens.items() if owner == email)
            return 200, {"data": {"token": "t", "auth_data": token}}
        if path == "/passport/auth/register":
            email, password = fields.get("email", ""), fields.get("password", "")
            check_account_fields(email, password)
            if email in state.passwords:
                raise Refusal("business", "邮箱已在系统中存在")
            state.passwords[email] = password
            token = "token-%d" % len(state.tokens)
            state.tokens[token] = email
            return 200, {"data": {"token": "t", "auth_data": token}}
        if path == "/passport/comm/sendEmailVerify":
            if "@" not in fields.get("email", ""):
                raise Refusal("field", "邮箱格式不正确", "email")
            return 200, {"data": True}
        if path == "/passport/auth/forget":
            email, password = fields.get("email", ""), fields.get("password", "")
            check_account_fields(email, password)
            if fields.get("email_code") != DEMO_EMAIL_CODE:
                raise Refusal("business", "邮箱验证码有误")
            if email not in state.passwords:
                raise Refusal("business", "该邮箱不存在系统中")
            state.passwords[email] = password
            return 200, {"data": True}
        user = state.tokens.get(self.headers.get("authorization"))
        if user is None:
            return 403, {"message": "未登录或登陆已过期"}
        if path == "/user/info":
            return 200, {"data": {"email": user, "balance": state.support.balance,
                                  "commission_balance": state.support.commission}}
        if path == "/user/getSubscribe":
            return 200, {"data": demo_subscription(port)}
        if path == "/user/getStat":
            return 200, {"data": [0, 0, 0]}
        if path == "/user/comm/config":
            return 200, {"data": {"currency_symbol": "¥", "withdraw_methods": ["Alipay"]}}
        if path == "/user/changePassword":
            old, new = fields.get("old_password", ""), fields.get("new_password", "")
            if len(new) < 8:
                raise Refusal("field", "密码必须大于 8 个字符", "new_password")
            if state.passwords[user] != old:
                raise Refusal("business", "旧密码有误")
            state.passwords[user] = new
            return 200, {"data": True}
        if path == "/user/plan/fetch":
            if "id" not in query:
                return 200, {"data": demo_plans()}
            return 200, {"data": plan_of(query["id"][0])}
        if path == "/user/coupon/check":
            if fields.get("code", query.get("code", [""])[0]) != DEMO_COUPON["code"]:
                raise Refusal("fail", "优惠券无效")
            return 200, {"data": DEMO_COUPON}
        if path.startswith("/user/order/"):
            return self.orders(path[len("/user/order/"):], query, fields)
        found = state.support.api(path, query, fields)
        if found is not None:
            return found
        if path == "/user/notice/fetch":
            return 200, {"data": demo_notices(port)}
        if path == "/user/knowledge/fetch":
            return 200, demo_knowledge(query, port)
        if path == "/user/checkin":
            return 200, {"message": "", "data": True}
        return None

    def orders(self, action, query, fields):
        state = self.server.state
        if action == "fetch":
            return 200, {"data": state.orders}
        if action in ("getPaymentMethod", "checkout", "check"):
            return self.payments(action, query, fields)
        if action == "save":
            plan = plan_of(fields.get("plan_id", ""))
            period = fields.get("period", "")
            if not period.endswith("_price") or period not in plan:
                raise Refusal("fail", "该订阅周期无法进行购买")
            coupon = fields.get("coupon_code")
            if coupon and coupon != DEMO_COUPON["code"]:
                raise Refusal("fail", "优惠券无效")
            order = {"trade_no": "Q%04d" % (len(state.orders) + 1), "plan_id": plan["id"],
                     "period": period, "total_amount": plan[period],
                     "status": 0, "created_at": int(time.time()),
                     "plan": {"id": plan["id"], "name": plan["name"]}}
            state.orders.append(order)
            return 200, {"data": order["trade_no"]}
        trade_no = query.get("trade_no", [fields.get("trade_no", "")])[0]
        order = next((o for o in state.orders if o["trade_no"] == trade_no), None)
        if action == "detail":
            if order is None:
                raise Refusal("fail", "订单不存在或已支付")
            return 200, {"data": order}
        if action == "cancel":
            if order is None:
                raise Refusal("fail", "订单不存在")
            if order["status"] != 0:
                raise Refusal("fail", "只可以取消待支付订单")
            order["status"] = 2
            return 200, {"data": True}
        return None

    # Payments: the demo methods, checkout and status, and the loopback payment page. A checkout
    # of an unknown order or method fails inside the panel, as deployed panels do.
    def payments(self, action, query, fields):
        state = self.server.state
        if action == "getPaymentMethod":
            port = self.server.server_address[1]
            return 200, {"data": [dict(m, icon=demo_icon_url(port, m["icon"]))
                                  for m in DEMO_PAYMENT_METHODS]}
        trade_no = query.get("trade_no", [fields.get("trade_no", "")])[0]
        order = next((o for o in state.orders if o["trade_no"] == trade_no), None)
        if action == "check":
            if order is None:
                raise Refusal("fail", "订单不存在")
            return 200, {"data": order["status"]}
        method = next((m for m in DEMO_PAYMENT_METHODS if str(m["id"]) == fields.get("method")),
                      None)
        if order is None or method is None:
            raise Refusal("error")
        order["payment_id"] = method["id"]
        fee = int(method["handling_fee_fixed"] or 0) + round(
            order["total_amount"] * float(method["handling_fee_percent"] or 0) / 100)
        order["handling_amount"] = fee or None
        if method["payment"] == "Balance":
            order["status"] = 3
            return 200, {"type": -1, "data": True}
        if method["payment"] == "QrCode":
            return 200, {"type": 0, "data": "quorvane-demo-pay:" + trade_no}
        port = self.server.server_address[1]
        return 200, {"type": 1, "data": "http://127.0.0.1:%d/pay/page?trade_no=%s" % (port, trade_no)}

    def payment_page(self, path, query):
        """The loopback payment page: "Pay" marks the order paid and redirects to the success page."""
        trade_no = query.get("trade_no", [""])[0]
        if path == "/pay/page":
            page = ('<html><body><h1>Demo payment %s</h1><a id="next" href="/pay/step?trade_no=%s">'
                    'Next</a></body></html>') % (trade_no, trade_no)
        elif path == "/pay/step":
            page = ('<html><body><a id="pay" href="/pay/confirm?trade_no=%s">Pay</a></body></html>'
                    % trade_no)
        elif path == "/pay/confirm":
            with self.server.state.lock:
                for order in self.server.state.orders:
                    if order["trade_no"] == trade_no and order["status"] == 0:
                        order["status"] = 1
            return self.raw(302, b"", "text/plain", {"Location": "/Pay/Success?trade_no=" + trade_no})
        elif path == "/Pay/Success":
            page = "<html><body>Paid</body></html>"
        else:
            return self.absent()
        self.raw(200, page.encode(), "text/html; charset=utf-8")



# --- Support desk: tickets, invitations, commission, traffic log and the More page's links. ---

LINKS_DOMAIN = "links.quorvane.test"


def demo_links(port):
    # Pictures of the stand-in, one address it does not serve (the tile's fallback, with a caption
    # longer than a narrow tile's two lines) and none.
    return {"groups": [{"name": "Stand-in links", "list": [
        {"text": "Stand-in panel", "icon": demo_icon_url(port, "panel"),
         "link": "http://127.0.0.1:%d/" % port, "needConnected": True},
        {"text": "Mail the stand-in", "icon": demo_icon_url(port, "mail"),
         "link": "mailto:support@quorvane.test", "needConnected": True},
        {"text": "A picture that the stand-in panel does not serve",
         "icon": demo_icon_url(port, "missing"), "link": "http://127.0.0.1:%d/" % port, "needConnected": True},
        {"text": "No picture", "icon": "", "link": "http://127.0.0.1:%d/" % port,
         "needConnected": True},
        {"text": "Hidden without the flag", "icon": "", "link": "https://example.invalid/"}]}]}


def links_txt_answer(port):
    """The links document as Base64 split over two TXT records, as DNS-over-HTTPS sends them."""
    payload = base64.b64encode(json.dumps(demo_links(port)).encode()).decode()
    half = len(payload) // 2
    return {"Status": 0, "Answer": [{"name": LINKS_DOMAIN, "type": 16, "data": '"%s"' % part}
                                    for part in (payload[:half], payload[half:])]}


class SupportDesk:
    """The demo account's tickets, invitation codes and commission, kept in memory."""

    def __init__(self):
        now = int(time.time())
        self.tickets = [
            {"id": 1, "user_id": 1, "subject": "Demo question", "level": 1, "status": 0,
             "reply_status": 1, "created_at": now - 7200, "updated_at": now - 3600,
             "message": [
                 {"id": 1, "user_id": 1, "ticket_id": 1, "message": "How do I connect?",
                  "created_at": now - 7200, "updated_at": now - 7200, "is_me": True},
                 {"id": 2, "user_id": 0, "ticket_id": 1, "message": "Press Connect.",
                  "created_at": now - 3600, "updated_at": now - 3600, "is_me": False}]}]
        self.codes = [{"id": 1, "user_id": 1, "code": "DEMO2024", "status": 0, "pv": 3,
                       "created_at": now - 86400, "updated_at": now - 86400}]
        self.commission = 300
        self.balance = 1250
        self.withdrawals = []

    def ticket(self, ticket_id):
        found = [t for t in self.tickets if str(t["id"]) == str(ticket_id)]
        if not found:
            raise Refusal("fail", "工单不存在")
        return found[0]

    def api(self, path, query, fields):
        now = int(time.time())
        if path == "/user/ticket/fetch":
            if "id" in query:
                return 200, {"data": self.ticket(query["id"][0])}
            listed = [{k: v for k, v in t.items() if k != "message"} for t in self.tickets]
            return 200, {"data": listed}
        if path == "/user/ticket/save":
            subject, message = fields.get("subject", ""), fields.get("message", "")
            if not subject or not message:
                raise Refusal("field", "工单主题不能为空", "subject")
            ticket_id = max([t["id"] for t in self.tickets] + [0]) + 1
            self.tickets.insert(0, {
                "id": ticket_id, "user_id": 1, "subject": subject,
                "level": int(fields.get("level", 0)), "status": 0, "reply_status": 0,
                "created_at": now, "updated_at": now,
                "message": [{"id": 1, "user_id": 1, "ticket_id": ticket_id, "message": message,
                             "created_at": now, "updated_at": now, "is_me": True}]})
            return 200, {"data": True}
        if path == "/user/ticket/reply":
            ticket = self.ticket(fields.get("id", ""))
            if ticket["status"] != 0:
                raise Refusal("fail", "已关闭的工单无法回复")
            ticket["message"].append({"id": len(ticket["message"]) + 1, "user_id": 1,
                                      "ticket_id": ticket["id"],
                                      "message": fields.get("message", ""),
                                      "created_at": now, "updated_at": now, "is_me": True})
            ticket["reply_status"] = 0
            return 200, {"data": True}
        if path == "/user/ticket/close":
            self.ticket(fields.get("id", ""))["status"] = 1
            return 200, {"data": True}
        if path == "/user/ticket/withdraw":
            if not fields.get("withdraw_account"):
                raise Refusal("field", "提现账号不能为空", "withdraw_account")
            self.withdrawals.append(fields)
            return 200, {"data": True}
        if path == "/user/transfer":
            amount = int(fields.get("transfer_amount", "0"))
            if amount <= 0 or amount > self.commission:
                raise Refusal("fail", "推广佣金余额不足")
            self.commission -= amount
            self.balance += amount
            return 200, {"data": True}
        if path == "/user/invite/fetch":
            return 200, {"data": {"codes": self.codes,
                                  "stat": [len(self.codes), 1500, 300, 10, 0]}}
        if path == "/user/invite/save":
            self.codes.append({"id": len(self.codes) + 1, "user_id": 1,
                               "code": "DEMO%04d" % (len(self.codes) + 1), "status": 0, "pv": 0,
                               "created_at": now, "updated_at": now})
            return 200, {"data": True}
        if path == "/user/invite/details":
            return 200, {"data": [{"id": 1, "trade_no": "Q0001", "order_amount": 1000,
                                   "get_amount": 100, "created_at": now - 86400}], "total": 1}
        if path == "/user/stat/getTrafficLog":
            day = 86400
            return 200, {"data": [{"u": 1536 * (i + 1) << 20, "d": 512 * (i + 1) << 20,
                                   "record_at": now - i * day, "server_rate": "1.0"}
                                  for i in range(3)]}
        return None

def plan_of(plan_id):
    found = [p for p in demo_plans() if str(p["id"]) == str(plan_id)]
    if not found:
        raise Refusal("business", "订阅计划不存在")
    return found[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=18480)
    parser.add_argument("--real-refusals", action="store_true",
                        help="refuse with the statuses and bodies of deployed panels")
    parser.add_argument("--tls-cert")
    parser.add_argument("--tls-key")
    args = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    if args.tls_cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.tls_cert, args.tls_key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    server.daemon_threads = True
    server.state = State(args.real_refusals)
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
