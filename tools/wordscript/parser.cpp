#include "tools/wordscript/parser.h"

#include <algorithm>

#include "platform/runtime/utf16.h"
#include "tools/wordscript/script_error.h"
#include "tools/wordscript/tokenizer.h"

namespace wordscript {
namespace {

using automation::Variant;

class Parser {
 public:
  explicit Parser(std::vector<Token> tokens) : tokens_(std::move(tokens)) {}

  Program Run() {
    Program program;
    program.statements = Block(false);
    return program;
  }

 private:
  const Token& Peek(size_t ahead = 0) const { return tokens_[std::min(pos_ + ahead, tokens_.size() - 1)]; }
  const Token& Next() { return tokens_[std::min(pos_++, tokens_.size() - 1)]; }
  [[noreturn]] void Fail() const { throw ScriptError(errors::SyntaxError(), Peek().line); }

  bool IsSymbol(std::u16string_view symbol, size_t ahead = 0) const {
    return Peek(ahead).kind == Token::Kind::kSymbol && Peek(ahead).text == symbol;
  }
  bool IsKeyword(std::u16string_view word, size_t ahead = 0) const {
    return Peek(ahead).kind == Token::Kind::kIdentifier && rt::EqualsIgnoreAsciiCase(Peek(ahead).text, word);
  }
  bool AtEndOfStatement() const {
    return Peek().kind == Token::Kind::kEndOfStatement || Peek().kind == Token::Kind::kEndOfScript;
  }
  void Expect(std::u16string_view symbol) {
    if (!IsSymbol(symbol)) Fail();
    ++pos_;
  }
  std::u16string Identifier() {
    if (Peek().kind != Token::Kind::kIdentifier) Fail();
    return Next().text;
  }

  // Statements up to the end of the script, or up to End With when inside one.
  std::vector<StatementPtr> Block(bool in_with) {
    std::vector<StatementPtr> statements;
    for (;;) {
      while (Peek().kind == Token::Kind::kEndOfStatement) ++pos_;
      if (Peek().kind == Token::Kind::kEndOfScript) {
        if (in_with) Fail();
        return statements;
      }
      if (IsKeyword(u"End") && IsKeyword(u"With", 1)) {
        if (!in_with) Fail();
        pos_ += 2;
        if (!AtEndOfStatement()) Fail();
        return statements;
      }
      if (StatementPtr statement = ParseStatement()) statements.push_back(std::move(statement));
      if (!AtEndOfStatement()) Fail();
    }
  }

  StatementPtr ParseStatement() {
    auto statement = std::make_unique<Statement>();
    statement->line = Peek().line;
    if (IsKeyword(u"Dim")) {  // variables need no declaration; the names are only checked
      ++pos_;
      Identifier();
      while (IsSymbol(u",")) {
        ++pos_;
        Identifier();
      }
      return nullptr;
    }
    if (IsKeyword(u"Print")) {
      ++pos_;
      statement->kind = Statement::Kind::kPrint;
      if (!AtEndOfStatement()) statement->value = Expr();
      return statement;
    }
    if (IsKeyword(u"On") && IsKeyword(u"Error", 1)) {
      pos_ += 2;
      statement->kind = Statement::Kind::kOnError;
      if (IsKeyword(u"Resume") && IsKeyword(u"Next", 1)) {
        statement->resume_next = true;
      } else if (!(IsKeyword(u"GoTo") && Peek(1).kind == Token::Kind::kNumber && Peek(1).text == u"0")) {
        Fail();  // there are no labels to go to
      }
      pos_ += 2;
      return statement;
    }
    if (IsKeyword(u"With")) {
      const Nesting nesting(*this);
      ++pos_;
      statement->kind = Statement::Kind::kWith;
      statement->target = Path();
      if (!AtEndOfStatement()) Fail();
      ++with_depth_;
      statement->body = Block(true);
      --with_depth_;
      return statement;
    }
    if (IsKeyword(u"Set")) {
      ++pos_;
      statement->is_set = true;
      statement->kind = Statement::Kind::kAssign;
      statement->target = Path();
      AssignTo(*statement);
      return statement;
    }
    const bool is_call = IsKeyword(u"Call");
    if (is_call) ++pos_;
    statement->target = Path();
    if (!is_call && IsSymbol(u"=")) {
      statement->kind = Statement::Kind::kAssign;
      AssignTo(*statement);
      return statement;
    }
    statement->kind = Statement::Kind::kInvoke;
    Expression& call = *statement->target;
    if (call.kind != Expression::Kind::kName && call.kind != Expression::Kind::kMember) Fail();
    if (!AtEndOfStatement()) {
      // x.Open "a.docx", ReadOnly:=True: the arguments of a call without parentheses.
      if (is_call || call.has_arguments) Fail();
      call.arguments = Arguments();
    }
    call.has_arguments = true;  // as a statement it is a call, parentheses or not
    return statement;
  }

  void AssignTo(Statement& statement) {
    const Expression& target = *statement.target;
    const bool assignable =
        (target.kind == Expression::Kind::kName || target.kind == Expression::Kind::kMember) && !target.has_arguments;
    if (!assignable) Fail();
    Expect(u"=");
    statement.value = Expr();
  }

  ArgumentList Arguments() {
    ArgumentList list;
    for (;;) {
      if (Peek().kind == Token::Kind::kIdentifier && IsSymbol(u":=", 1)) {
        std::u16string name = Next().text;
        ++pos_;
        list.named.push_back(NamedExpression{std::move(name), Expr()});
      } else {
        if (!list.named.empty()) Fail();  // a positional argument after a named one
        list.positional.push_back(Expr());
      }
      if (!IsSymbol(u",")) return list;
      ++pos_;
    }
  }

  void ParenthesizedArguments(Expression& call) {
    Expect(u"(");
    call.has_arguments = true;
    if (IsSymbol(u")")) {
      ++pos_;
      return;
    }
    call.arguments = Arguments();
    Expect(u")");
  }

  ExpressionPtr Path() {
    ExpressionPtr object;
    if (IsSymbol(u".")) {
      if (with_depth_ == 0) Fail();
      object = MemberOf(nullptr);
    } else {
      object = Primary();
    }
    while (IsSymbol(u".")) object = MemberOf(std::move(object));
    return object;
  }

  ExpressionPtr MemberOf(ExpressionPtr object) {
    auto member = std::make_unique<Expression>();
    member->line = Peek().line;
    Expect(u".");
    member->kind = Expression::Kind::kMember;
    member->height = (object ? object->height : 0) + 1;
    member->object = std::move(object);
    member->name = Identifier();
    if (IsSymbol(u"(")) ParenthesizedArguments(*member);
    return Bounded(std::move(member));
  }

  ExpressionPtr Binary(std::u16string op, ExpressionPtr left, ExpressionPtr right) {
    auto e = std::make_unique<Expression>();
    e->kind = Expression::Kind::kBinary;
    e->line = left->line;
    e->name = std::move(op);
    e->height = std::max(left->height, right->height) + 1;
    e->left = std::move(left);
    e->right = std::move(right);
    return Bounded(std::move(e));
  }

  // Long chains (a & b & c ..., a.b.c ...) are parsed by loops but evaluated by
  // recursion, so their height is bounded as nesting is.
  ExpressionPtr Bounded(ExpressionPtr e) const {
    if (e->height > kMaxHeight) throw ScriptError(errors::OutOfStackSpace(), e->line);
    return e;
  }
  static constexpr int kMaxHeight = 1000;

  ExpressionPtr Expr() {
    ExpressionPtr left = Concat();
    while (IsSymbol(u"=") || IsSymbol(u"<>")) {
      std::u16string op = Next().text;
      left = Binary(std::move(op), std::move(left), Concat());
    }
    return left;
  }

  ExpressionPtr Concat() {
    ExpressionPtr left = Sum();
    while (IsSymbol(u"&")) {
      ++pos_;
      left = Binary(u"&", std::move(left), Sum());
    }
    return left;
  }

  ExpressionPtr Sum() {
    ExpressionPtr left = Unary();
    while (IsSymbol(u"+") || IsSymbol(u"-")) {
      std::u16string op = Next().text;
      left = Binary(std::move(op), std::move(left), Unary());
    }
    return left;
  }

  // Parentheses and signs nest by recursion; a hostile script must not exhaust the stack.
  struct Nesting {
    Parser& parser;
    explicit Nesting(Parser& p) : parser(p) {
      if (++parser.depth_ > kMaxNesting) throw ScriptError(errors::OutOfStackSpace(), parser.Peek().line);
    }
    ~Nesting() { --parser.depth_; }
  };
  static constexpr int kMaxNesting = 200;

  ExpressionPtr Unary() {
    const Nesting nesting(*this);
    if (!IsSymbol(u"-")) return Path();
    auto e = std::make_unique<Expression>();
    e->line = Next().line;
    e->kind = Expression::Kind::kNegate;
    e->left = Unary();
    e->height = e->left->height + 1;
    return Bounded(std::move(e));
  }

  ExpressionPtr Literal(Variant value, int line) {
    auto e = std::make_unique<Expression>();
    e->kind = Expression::Kind::kLiteral;
    e->line = line;
    e->literal = std::move(value);
    return e;
  }

  ExpressionPtr Primary() {
    const Token& token = Peek();
    if (token.kind == Token::Kind::kNumber || token.kind == Token::Kind::kString) {
      ++pos_;
      return Literal(token.value, token.line);
    }
    if (IsSymbol(u"(")) {
      ++pos_;
      ExpressionPtr inner = Expr();
      Expect(u")");
      return inner;
    }
    if (token.kind != Token::Kind::kIdentifier) Fail();
    struct Constant {
      const char16_t* name;
      Variant value;
    };
    const Constant constants[] = {
        {u"True", Variant::Boolean(true)},      {u"False", Variant::Boolean(false)}, {u"Empty", Variant()},
        {u"Nothing", Variant::Object(nullptr)}, {u"vbCr", Variant::String(u"\r")},   {u"vbLf", Variant::String(u"\n")},
        {u"vbCrLf", Variant::String(u"\r\n")},  {u"vbTab", Variant::String(u"\t")},
    };
    for (const Constant& constant : constants) {
      if (rt::EqualsIgnoreAsciiCase(token.text, constant.name)) {
        ++pos_;
        return Literal(constant.value, token.line);
      }
    }
    for (const char16_t* keyword : {u"Set", u"Call", u"Print", u"Dim", u"With", u"End", u"On"}) {
      if (rt::EqualsIgnoreAsciiCase(token.text, keyword)) Fail();
    }
    auto e = std::make_unique<Expression>();
    e->kind = Expression::Kind::kName;
    e->line = token.line;
    e->name = Next().text;
    if (IsSymbol(u"(")) ParenthesizedArguments(*e);
    return e;
  }

  std::vector<Token> tokens_;
  size_t pos_ = 0;
  int with_depth_ = 0;
  int depth_ = 0;
};

}  // namespace

Program Parse(std::u16string_view source) { return Parser(Tokenize(source)).Run(); }

}  // namespace wordscript
