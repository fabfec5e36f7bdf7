#!/usr/bin/env python3
"""Stand-in panel for tests and ./run: test equipment, not the service's panel.

Serves on 127.0.0.1 the panel API under /api/v1 for a demo account (demo@quorvane.test,
demo-password), remote configuration documents (/config/remote.json, /config/remote.b64), a
DNS-over-HTTPS JSON endpoint (/resolve and /dns-query), an update document (/update.json) and the
demo subscription (/subscription.yaml). Accounts live in memory: registration, password reset and
password change act on them; e-mail codes are not mailed, every address's code is DEMO_EMAIL_CODE
("246810"). Tests script answers through /__control:
  POST /__control/script    a JSON list of rules, tried in order before the built-in answers
  GET  /__control/requests  the log of requests received (control requests excluded)
  POST /__control/reset     drops the rules and the log
A rule matches on "method" ("*" for any), "path" and optionally a "query" substring, "times" limits
how often it applies. It answers with "status", "headers" and "json" or "body" after "delay"
seconds, or acts: "drop" (close without answer), "false-length" (declare "length" bytes, send the
body), "chunked" ("size" bytes in chunks), "sized" ("size" bytes with their true length); these three
close the connection after answering, so no client re-sends on a connection kept alive.

Prints "PORT <n>" once it listens.
"""
import argparse
import base64
import json
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

DEMO_TOKEN = "demo-token"
DEMO_EMAIL = "demo@quorvane.test"
DEMO_PASSWORD = "demo-password"
DEMO_EMAIL_CODE = "246810"
CONFIG_DOMAIN = "config.quorvane.invalid"
DEMO_SUBSCRIPTION = """proxies:
  - {name: demo-node, type: socks5, server: 127.0.0.1, port: 1080}
proxy-groups:
  - {name: Proxy, type: select, proxies: [demo-node, DIRECT]}
rules:
  - MATCH,Proxy
"""


class State:
    def __init__(self):
        self.lock = threading.Lock()
        self.rules = []
        self.log = []
        self.accounts = {DEMO_EMAIL: DEMO_PASSWORD}
        self.codes = set()
        self.tokens = {DEMO_TOKEN: DEMO_EMAIL}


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
        "Carousel": [],
        "campusHosts": [],
        "More": "",
        "checkIn": 1,
    }


def demo_plans():
    return [
        {"id": 1, "name": "Demo monthly", "transfer_enable": 100, "month_price": 1000,
         "year_price": 10000, "renew": 1, "show": 1, "content": "A plan of the stand-in panel"},
        {"id": 2, "name": "Demo yearly", "transfer_enable": 1000, "year_price": 50000,
         "renew": 1, "show": 1, "content": "Another plan of the stand-in panel"},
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
            if path == "/__control/reset":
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
            if action == "sized":
                self.close_connection = True
                return self.raw(rule.get("status", 200), b"x" * rule["size"], "text/plain",
                                {"Connection": "close"})
            if "json" in rule:
                return self.answer(rule.get("status", 200), rule["json"], rule.get("headers"))
            self.raw(rule.get("status", 200), rule.get("body", "").encode(),
                     "text/plain", rule.get("headers"))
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
        if path in ("/resolve", "/dns-query"):
            return self.doh(query, config)
        if path == "/subscription.yaml":
            return self.raw(200, DEMO_SUBSCRIPTION.encode(), "text/yaml",
                            {"subscription-userinfo": "upload=0; download=0; total=107374182400"})
        if path == "/update.json":
            return self.answer(200, {"version": "1.0.0", "body": "", "download_url": ""})
        if not path.startswith("/api/v1/"):
            return self.answer(404, {"message": "Not found"})
        self.api(path[len("/api/v1"):], query, parse_qs(body), port)

    def passport(self, path, form):
        """The guest account endpoints: (status, answer), or None for another path."""
        state = self.server.state
        field = lambda name: form.get(name, [""])[0]
        with state.lock:
            if path == "/passport/auth/login":
                if state.accounts.get(field("email")) == field("password"):
                    token = DEMO_TOKEN if field("email") == DEMO_EMAIL else "token-" + field("email")
                    state.tokens[token] = field("email")
                    return 200, {"data": {"token": "t", "auth_data": token}}
                return 400, {"message": "邮箱或密码错误"}
            if path == "/passport/comm/sendEmailVerify":
                if "@" not in field("email"):
                    return 422, {"message": "邮箱格式不正确"}
                state.codes.add(field("email"))
                return 200, {"data": True}
            if path == "/passport/auth/register":
                if field("email_code") and field("email_code") != DEMO_EMAIL_CODE:
                    return 400, {"message": "邮箱验证码有误"}
                if field("email") in state.accounts:
                    return 400, {"message": "邮箱已在系统中存在"}
                state.accounts[field("email")] = field("password")
                return 200, {"data": {"token": "t", "auth_data": "token-" + field("email")}}
            if path == "/passport/auth/forget":
                if field("email") not in state.codes or field("email_code") != DEMO_EMAIL_CODE:
                    return 400, {"message": "邮箱验证码有误"}
                if field("email") not in state.accounts:
                    return 400, {"message": "该邮箱不存在系统中"}
                state.accounts[field("email")] = field("password")
                return 200, {"data": True}
        return None

    def change_password(self, email, body):
        state = self.server.state
        with state.lock:
            if state.accounts.get(email) != body.get("old_password"):
                return 400, {"message": "旧密码有误"}
            state.accounts[email] = body.get("new_password")
        return 200, {"data": True}

    def doh(self, query, config):
        if query.get("name", [""])[0] != CONFIG_DOMAIN:
            return self.answer(200, {"Status": 3})
        payload = base64.b64encode(json.dumps(config).encode()).decode()
        half = len(payload) // 2
        records = [{"name": CONFIG_DOMAIN, "type": 16, "data": '"%s"' % part}
                   for part in (payload[:half], payload[half:])]
        self.answer(200, {"Status": 0, "Answer": records})

    def api(self, path, query, form, port):
        if path == "/guest/comm/config":
            return self.answer(200, {"data": {"is_email_verify": 0, "is_invite_force": 0,
                                              "email_whitelist_suffix": 0}})
        passport = self.passport(path, form)
        if passport is not None:
            return self.answer(*passport)
        email = self.server.state.tokens.get(self.headers.get("authorization"))
        if email is None:
            return self.answer(403, {"message": "未登录或登陆已过期"})
        if path == "/user/changePassword":
            return self.answer(*self.change_password(email, json.loads(self.body_text or "{}")))
        if path == "/user/info":
            return self.answer(200, {"data": {"email": DEMO_EMAIL, "balance": 1250,
                                              "commission_balance": 300}})
        if path == "/user/getSubscribe":
            return self.answer(200, {"data": demo_subscription(port)})
        if path == "/user/getStat":
            return self.answer(200, {"data": [0, 0, 0]})
        if path == "/user/comm/config":
            return self.answer(200, {"data": {"currency_symbol": "¥",
                                              "withdraw_methods": ["Alipay"]}})
        if path == "/user/plan/fetch":
            plans = demo_plans()
            if "id" in query:
                found = [p for p in plans if str(p["id"]) == query["id"][0]]
                if not found:
                    return self.answer(200, {"message": "订阅计划不存在"})
                return self.answer(200, {"data": found[0]})
            return self.answer(200, {"data": plans})
        if path in ("/user/notice/fetch", "/user/order/fetch", "/user/ticket/fetch",
                    "/user/order/getPaymentMethod"):
            return self.answer(200, {"data": []})
        if path == "/user/knowledge/fetch":
            return self.answer(200, {"data": {}})
        if path == "/user/invite/fetch":
            return self.answer(200, {"data": {"codes": [], "stat": [0, 0, 0, 0, 0]}})
        if path == "/user/checkin":
            return self.answer(200, {"message": "", "data": True})
        self.answer(404, {"message": "Not found"})


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=18480)
    args = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    server.daemon_threads = True
    server.state = State()
    print("PORT %d" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    sys.exit(main())
